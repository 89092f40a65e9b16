# What the program says when a run cannot be what was asked: a display that does not answer,
# a screenshot at a frame the run never reaches, a stored drive of a level the game lacks.
#   cmake -DVELMORA=<program> -DASSETS=<content> -DWORK_DIR=<folder> -P RunFaults.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# No X server listens on this display; SDL would quietly take its offscreen driver there.
set(dead_display ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER --unset=WAYLAND_DISPLAY
    DISPLAY=:97)

# The program says so in one line and runs headless, as without a display.
expect_run("a dead display" ERRORS "^velmora: no display answers at DISPLAY=:97; running headless\n"
    COMMAND ${dead_display} ${VELMORA} --assets ${ASSETS} --frames 3 --screenshot-at 2:a.png
            --screenshot-dir ${WORK_DIR}/dead --data-dir ${WORK_DIR}/dead/data)
if(NOT EXISTS ${WORK_DIR}/dead/a.png)
    message(FATAL_ERROR "the run on a dead display took no screenshot")
endif()
# A window asked for is a window or a failure.
expect_run("--window on a dead display" EXIT 1
    ERRORS "^velmora: --window: no display answers at DISPLAY=:97\n$"
    COMMAND ${dead_display} ${VELMORA} --assets ${ASSETS} --window --frames 3
            --data-dir ${WORK_DIR}/window/data)
expect_run("--check-display on a dead display" EXIT 1
    ERRORS "^velmora: no display answers at DISPLAY=:97\n$"
    COMMAND ${dead_display} ${VELMORA} --check-display)

# A screenshot asked for and never taken fails the run, naming it; the summary names no folder
# that holds nothing.
expect_run("a screenshot past the last frame" EXIT 1
    ERRORS "velmora: the screenshot a.png of frame 5 was not taken: the run ended after 3 frame"
    COMMAND ${VELMORA} --assets ${ASSETS} --headless --frames 3 --screenshot-at 5:a.png
            --screenshot-dir ${WORK_DIR}/never --data-dir ${WORK_DIR}/data)
if(output MATCHES "screenshots in" OR EXISTS ${WORK_DIR}/never)
    message(FATAL_ERROR "a run without screenshots named a folder for them:\n${output}")
endif()

# A drive of a level the game does not have is refused for that reason.
expect_run("--solution 1-21" EXIT 2
    ERRORS "^velmora: --solution: no level 1-21 \\(levels run from 1 to 20\\)\n$"
    COMMAND ${VELMORA} --assets ${ASSETS} --headless --solution 1-21
            --data-dir ${WORK_DIR}/data)
