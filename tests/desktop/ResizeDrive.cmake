# A stored drive played with resizes in the middle of it still parks, with the same result as
# the drive without them: the level refits mid-drive and keeps its car, its speed and its clock.
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(READ ${ASSETS}/solutions/${LEVEL}.script drive)
string(REPLACE "," "\n" resizes "${RESIZES}")
file(WRITE ${WORK_DIR}/resized.script "${drive}\n${resizes}\n")
set(parked "velmora: world [0-9]+, [a-z]+, level [0-9]+: parked in [^\n]*\n")
expect_run("${LEVEL} at ${SIZE}" OUTPUT "${parked}"
    COMMAND ${VELMORA} --headless --size ${SIZE} --assets ${ASSETS} --data-dir ${WORK_DIR}/plain
            --level ${LEVEL} --script ${ASSETS}/solutions/${LEVEL}.script)
string(REGEX MATCH "${parked}" plain "${output}")
expect_run("${LEVEL} at ${SIZE} with ${RESIZES}" OUTPUT "${parked}"
    COMMAND ${VELMORA} --headless --size ${SIZE} --assets ${ASSETS} --data-dir ${WORK_DIR}/resized
            --level ${LEVEL} --script ${WORK_DIR}/resized.script)
string(REGEX MATCH "${parked}" resized "${output}")
if(NOT plain STREQUAL resized)
    message(FATAL_ERROR "the resized drive ended otherwise:\n  without: ${plain}  with:    ${resized}")
endif()
