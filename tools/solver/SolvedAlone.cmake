# Solves a few plays again, each alone in a fresh solver process, on a copy of the built pack,
# and asks for the very bytes the build's proof wrote: a drive depends on its level only, not
# on how many workers the proof ran nor on the plays a worker solved before it.
#   cmake -DSOLVER=<velmora-solver> -DCONTENT=<built content folder> -DPLAYS=<play,play,...>
#         -DCHOICE=<the build's --candidates and --polish, comma-separated>
#         -DWORK_DIR=<scratch folder>
#         -P SolvedAlone.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${CONTENT}/480 DESTINATION ${WORK_DIR})
string(REPLACE "," ";" plays "${PLAYS}")
string(REPLACE "," ";" choice "${CHOICE}")
foreach(play ${plays})
    execute_process(COMMAND ${SOLVER} --content ${WORK_DIR} --tries 0 ${choice}
                            --only ${play}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the solver found no drive for ${play} alone (exit ${result}):\n"
                            "${output}${errors}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                            ${WORK_DIR}/solutions/${play}.script ${CONTENT}/solutions/${play}.script
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "the drive of ${play} solved alone differs from the build's")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
