# Plays one stored drive of the built pack through the real program, headless, on a fresh
# progress store, and asks for the car parked with three stars and all lives (no crash).
#   cmake -DVELMORA=<program> -DASSETS=<content folder> -DPLAY=<w>-<l>-<day|night>
#         -DWORK_DIR=<scratch folder> [-DSIZE=<w>x<h>] -P ReplaySolution.cmake
if(NOT SIZE)
    set(SIZE 800x480)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
    COMMAND ${VELMORA} --headless --size ${SIZE} --data-dir ${WORK_DIR}/data --assets ${ASSETS}
            --solution ${PLAY}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT result EQUAL 0 OR NOT output MATCHES "parked in [^\n]*lives 2000\\), 3 stars")
    message(FATAL_ERROR "the drive of ${PLAY} did not park with three stars and no crash "
                        "(exit ${result}):\n${output}${errors}")
endif()
