# Plays the headless demo at one surface size, from start-up through the menus into level 1,
# and checks that the run ends parked with three stars.
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
expect_run("the demo at ${SIZE}"
    OUTPUT "velmora: world 1, day, level 1: parked in [0-9:]+, [^\n]*, 3 stars\n"
    COMMAND ${VELMORA} --headless --size ${SIZE} --data-dir ${WORK_DIR}/data
            --screenshot-dir ${WORK_DIR} --script ${SCRIPT})
