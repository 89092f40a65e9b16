# Runs velmora headless at 1280x720 four times: a scripted run that records its input, the
# same script again, a replay of the recording, and the script again drawing every frame.
# Every screenshot must be a PNG of the surface size, and the runs must draw identical frames.
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../PngSize.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run_velmora name)
    expect_run("velmora (${name})"
        COMMAND ${VELMORA} --headless --size 1280x720 --data-dir ${WORK_DIR}/${name}/data
                --screenshot-dir ${WORK_DIR}/${name} ${ARGN})
endfunction()

function(check_png png)
    png_size(${png} width height)
    if(NOT width EQUAL 1280 OR NOT height EQUAL 720)
        message(FATAL_ERROR "${png} is ${width}x${height}, expected 1280x720")
    endif()
endfunction()

run_velmora(first --script ${SCRIPT} --record ${WORK_DIR}/recording.txt
            --screenshot-at 10:frame10.png)
run_velmora(again --script ${SCRIPT})
run_velmora(replay --replay ${WORK_DIR}/recording.txt)
# A headless run draws only the frames it saves; one that draws every frame must show the same
# pictures.
run_velmora(dense --script ${SCRIPT} --draw-every-frame)

check_png(${WORK_DIR}/first/frame10.png)
foreach(name before-loss.png after-loss.png)
    check_png(${WORK_DIR}/first/${name})
    file(SHA256 ${WORK_DIR}/first/${name} expected)
    foreach(run again replay dense)
        check_png(${WORK_DIR}/${run}/${name})
        file(SHA256 ${WORK_DIR}/${run}/${name} actual)
        if(NOT actual STREQUAL expected)
            message(FATAL_ERROR "${run}/${name} differs from the first run's")
        endif()
    endforeach()
endforeach()

# Opening a level directly leaves the stored progress as it was: the store file after a short
# run through the menus is byte for byte the store after a level opened past its lock, but for
# the file header's counters, which the store's write check at every start moves on.
set(store_dir ${WORK_DIR}/direct/data)
run_velmora(direct --frames 10)
file(READ ${store_dir}/settings.sqlite3 pages OFFSET 100 HEX)
string(SHA256 before "${pages}")
run_velmora(direct --level 2-5-night --frames 240 --screenshot-at 239:level.png)
file(READ ${store_dir}/settings.sqlite3 pages OFFSET 100 HEX)
string(SHA256 after "${pages}")
if(NOT before STREQUAL after)
    message(FATAL_ERROR "opening level 2-5 by night changed the stored progress")
endif()
check_png(${WORK_DIR}/direct/level.png)

# --solution plays the drive a pack stores for a level: here a pack of the build's images and
# levels with one drive of its own for level 1 by day, on the keyboard's pedal key.
file(MAKE_DIRECTORY ${WORK_DIR}/pack/solutions)
file(CREATE_LINK ${ASSETS}/480 ${WORK_DIR}/pack/480 SYMBOLIC)
file(WRITE ${WORK_DIR}/pack/solutions/1-1-day.script
     "80 key up press\n160 key up release\n400 quit\n")
expect_run("--solution 1-1" OUTPUT "world 1, day, level 1: parked in [^\n]*, 3 stars"
    COMMAND ${VELMORA} --headless --size 1280x720 --data-dir ${WORK_DIR}/solution/data
            --assets ${WORK_DIR}/pack --solution 1-1 --record ${WORK_DIR}/keys.txt)
# Its recording keeps the keys, so a replay of it parks as well.
expect_run("a replay of the keys recorded" OUTPUT "world 1, day, level 1: parked in [^\n]*, 3 stars"
    COMMAND ${VELMORA} --size 1280x720 --data-dir ${WORK_DIR}/replayed-keys/data
            --assets ${WORK_DIR}/pack --level 1-1 --replay ${WORK_DIR}/keys.txt)

expect_run("velmora --version" OUTPUT "^velmora [0-9]+\\.[0-9]+\\.[0-9]+\n$"
    COMMAND ${VELMORA} --version)
expect_run("velmora --help" OUTPUT "--level" COMMAND ${VELMORA} --help)

# A command line or a script the program cannot read ends with exit code 2 before anything runs,
# with one line saying why: numbers that are not finite, screenshots that would land outside the
# screenshot folder, a folder given as the script.
file(MAKE_DIRECTORY ${WORK_DIR}/empty-pack/480 ${WORK_DIR}/bad ${WORK_DIR}/outside)
set(bad_scripts
    broken "0 down 0 400"
    nan "0 tap nan 240"
    inf "0 down 0 400 inf"
    offset "0 tap @play.png+inf,+0"
    absolute "3 screenshot ${WORK_DIR}/outside/absolute.png"
    climbing "3 screenshot ../outside/climbing.png")
set(refused "--no-such-option" "--frames;ten" "--assets;${WORK_DIR}/no-such-folder"
    "--level;9-1" "--level;1-21" "--level;1-1-dusk" "--solution;1-1;--assets;${WORK_DIR}/empty-pack"
    "--script;${WORK_DIR}/bad" "--screenshot-at;3:../outside/option.png"
    "--screenshot-at;3:${WORK_DIR}/outside/option.png")
while(bad_scripts)
    list(POP_FRONT bad_scripts name line)
    file(WRITE ${WORK_DIR}/bad/${name}.script "${line}\n")
    list(APPEND refused "--script;${WORK_DIR}/bad/${name}.script")
endwhile()
foreach(arguments IN LISTS refused)
    expect_run("velmora ${arguments}" EXIT 2 ERRORS "^velmora: "
        COMMAND ${VELMORA} --headless --data-dir ${WORK_DIR}/refused ${arguments})
endforeach()
file(GLOB escaped ${WORK_DIR}/outside/*)
if(escaped)
    message(FATAL_ERROR "refused runs wrote outside the screenshot folder: ${escaped}")
endif()

# A screenshot or a recording that cannot be written is a failed run (exit 1), said in a line.
file(WRITE ${WORK_DIR}/not-a-folder "")
foreach(arguments "--frames;5;--screenshot-at;3:shot.png;--screenshot-dir;${WORK_DIR}/not-a-folder"
        "--frames;5;--record;${WORK_DIR}/no-such-folder/recording.txt")
    expect_run("velmora ${arguments}" EXIT 1 ERRORS "velmora: cannot write the"
        COMMAND ${VELMORA} --headless --data-dir ${WORK_DIR}/unwritten ${arguments})
endforeach()

# A target that is not on the screen stops the run with exit code 3 and one line naming it.
file(WRITE ${WORK_DIR}/missing.script "30 tap @no-such-image.png\n40 quit\n")
expect_run("a missing target" EXIT 3
    ERRORS "velmora: frame 30: tap @no-such-image.png: nothing drawn with no-such-image.png is wholly on the screen\n"
    COMMAND ${VELMORA} --headless --data-dir ${WORK_DIR}/missing --script ${WORK_DIR}/missing.script)

# A stop request from outside (SIGTERM) ends a headless run at its next frame, as a quit would,
# with exit code 0. The signal goes once the run has drawn its first frame, so the program's
# handler is in place; a run that ignored it would go on until `timeout` kills it (exit 137).
# `timeout` passes the signal on to the program.
file(WRITE ${WORK_DIR}/long.script "1 screenshot started.png\n1000000 quit\n")
expect_run("a headless run sent SIGTERM"
    COMMAND sh -c [=[
        timeout -s KILL 60 "$0" --headless --data-dir "$1/data" --screenshot-dir "$1" \
            --script "$2" & pid=$!
        for i in $(seq 600); do [ -f "$1/started.png" ] && break; sleep 0.1; done
        kill -TERM $pid
        wait $pid]=] ${VELMORA} ${WORK_DIR}/terminated ${WORK_DIR}/long.script)
