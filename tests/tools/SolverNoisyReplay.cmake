# The solver's noisy replays of a key script tell how each try ended: a stored drive played
# with timing noise too small to move a key by a frame parks every time, one that lets go of
# the pedal far too soon stops outside the lot, and one that backs into the wall behind the
# car crashes.
#   cmake -DSOLVER=<velmora-solver> -DCONTENT=<content> -DWORK_DIR=<folder> -P SolverNoisyReplay.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(play 1-1-day)
file(STRINGS ${CONTENT}/solutions/${play}.script lines)
set(opening "")
set(start "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9]+ tap ")
        set(opening "${line}\n")
    elseif(start STREQUAL "" AND line MATCHES "^([0-9]+) key ")
        set(start ${CMAKE_MATCH_1})
    endif()
endforeach()
if(start STREQUAL "")
    message(FATAL_ERROR "the stored drive of ${play} presses no key")
endif()
math(EXPR soon "${start} + 10")
math(EXPR long "${start} + 240")
math(EXPR quit "${start} + 600")
file(WRITE ${WORK_DIR}/short.script
     "${opening}${start} key up press\n${soon} key up release\n${quit} quit\n")
file(WRITE ${WORK_DIR}/backwards.script
     "${opening}${start} key down press\n${long} key down release\n${quit} quit\n")

foreach(case "stored;${CONTENT}/solutions/${play}.script;12 three stars, of 12"
             "short;${WORK_DIR}/short.script;12 stopped outside, of 12"
             "backwards;${WORK_DIR}/backwards.script;12 crashed, of 12")
    list(GET case 0 name)
    list(GET case 1 script)
    list(GET case 2 summary)
    expect_run("the ${name} drive's noisy replays"
        OUTPUT "level ${play}, [0-9]+ keys, 1 ms of noise: ${summary}\n"
        COMMAND ${SOLVER} --content ${CONTENT} --replay ${script} --level ${play} --noise 1
                --tries 12)
endforeach()
# Real noise moves the keys: the stored drive's tries are still all counted.
expect_run("the stored drive under 100 ms of noise"
    OUTPUT "level ${play}, [0-9]+ keys, 100 ms of noise:( [0-9]+ [a-z ]+)+, of 40\n"
    COMMAND ${SOLVER} --content ${CONTENT} --replay ${CONTENT}/solutions/${play}.script
            --level ${play} --noise 100 --tries 40)
file(REMOVE_RECURSE ${WORK_DIR})
