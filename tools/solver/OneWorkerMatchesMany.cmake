# Solves a few plays once in the solver's own process (--jobs 1, one play after another) and once
# on as many worker processes, each play in a child of its own, and asks for the same drives, the
# same figures for the levels table and, when the build proved its pack itself (PROVEN_HERE),
# the very bytes its proof wrote: what one play leaves behind in the process never changes the
# next.
#   cmake -DSOLVER=<velmora-solver> -DCONTENT=<built content folder> -DPLAYS=<play,play,...>
#         -DCHOICE=<the build's --candidates and --polish, comma-separated>
#         -DPROVEN_HERE=<ON|OFF> -DWORK_DIR=<scratch folder>
#         -P OneWorkerMatchesMany.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../tests/ExpectRun.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
string(REPLACE "," ";" plays "${PLAYS}")
string(REPLACE "," ";" choice "${CHOICE}")
list(LENGTH plays count)
foreach(jobs 1 ${count})
    file(MAKE_DIRECTORY ${WORK_DIR}/${jobs})
    file(CREATE_LINK ${CONTENT}/480 ${WORK_DIR}/${jobs}/480 SYMBOLIC)
    expect_run("the solver on ${jobs} worker(s)"
        OUTPUT "velmora-solver: ${count} plays on ${jobs} workers"
        COMMAND ${SOLVER} --content ${WORK_DIR}/${jobs} --jobs ${jobs} --only ${PLAYS} --tries 4
                ${choice})
    # The table's figures of each play, without the times the run took.
    string(REGEX REPLACE ", [0-9.]+ s, [0-9.]+ s CPU" "" figures_${jobs} "${output}")
    string(REGEX REPLACE "\nvelmora-solver: [^\n]*" "" figures_${jobs} "${figures_${jobs}}")
endforeach()
if(NOT figures_1 STREQUAL figures_${count})
    message(FATAL_ERROR "one worker found other figures than ${count}:\n"
                        "${figures_1}\nagainst\n${figures_${count}}")
endif()
if(PROVEN_HERE)
    foreach(play ${plays})
        foreach(jobs 1 ${count})
            execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                                    ${WORK_DIR}/${jobs}/solutions/${play}.script
                                    ${CONTENT}/solutions/${play}.script
                RESULT_VARIABLE differs)
            if(NOT differs EQUAL 0)
                message(FATAL_ERROR "the drive of ${play} on ${jobs} worker(s) differs from the build's")
            endif()
        endforeach()
    endforeach()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
