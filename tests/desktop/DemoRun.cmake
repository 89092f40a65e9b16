# Plays the headless demo at one surface size, from start-up through the menus into level 1,
# and checks that the run ends parked with three stars.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
    COMMAND ${VELMORA} --headless --size ${SIZE} --data-dir ${WORK_DIR}/data
            --screenshot-dir ${WORK_DIR} --script ${SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the demo at ${SIZE} exited with ${result}:\n${errors}${output}")
endif()
if(NOT output MATCHES "velmora: world 1, day, level 1: parked in [0-9:]+, [^\n]*, 3 stars\n")
    message(FATAL_ERROR "the demo at ${SIZE} did not end with 3 stars:\n${output}")
endif()
