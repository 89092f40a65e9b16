# Plays one stored drive of the built pack through the real program, headless, on a fresh
# progress store, and asks for the car parked with three stars and all lives (no crash), with
# neither the car nor the opening's lot under the HUD or a control in any frame.
#   cmake -DVELMORA=<program> -DASSETS=<content folder> -DPLAY=<w>-<l>-<day|night>
#         -DWORK_DIR=<scratch folder> [-DSIZE=<w>x<h>] -P ReplaySolution.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
if(NOT SIZE)
    set(SIZE 800x480)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
expect_run("the drive of ${PLAY} at ${SIZE}"
    OUTPUT "parked in [^\n]*lives 2000\\), 3 stars\nvelmora: the car and the lot stood clear"
    COMMAND ${VELMORA} --headless --size ${SIZE} --data-dir ${WORK_DIR}/data --assets ${ASSETS}
            --solution ${PLAY})
file(REMOVE_RECURSE ${WORK_DIR})
