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
# A picture after the last resize has the surface's new size.
string(REGEX MATCHALL "([0-9]+) resize ([0-9]+)x([0-9]+)" last "${RESIZES}")
list(GET last -1 last)
string(REGEX MATCH "([0-9]+) resize ([0-9]+)x([0-9]+)" last "${last}")
math(EXPR shot_frame "${CMAKE_MATCH_1} + 2")
set(last_width ${CMAKE_MATCH_2})
set(last_height ${CMAKE_MATCH_3})
expect_run("${LEVEL} at ${SIZE} with ${RESIZES}" OUTPUT "${parked}"
    COMMAND ${VELMORA} --headless --size ${SIZE} --assets ${ASSETS} --data-dir ${WORK_DIR}/resized
            --level ${LEVEL} --script ${WORK_DIR}/resized.script
            --screenshot-dir ${WORK_DIR} --screenshot-at ${shot_frame}:after.png)
string(REGEX MATCH "${parked}" resized "${output}")
# The PNG header's width and height, big-endian, from byte 16.
file(READ ${WORK_DIR}/after.png header OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${header}" 0 8 width_hex)
string(SUBSTRING "${header}" 8 8 height_hex)
math(EXPR shot_width "0x${width_hex}")
math(EXPR shot_height "0x${height_hex}")
if(NOT shot_width EQUAL last_width OR NOT shot_height EQUAL last_height)
    message(FATAL_ERROR "the picture after the resize is ${shot_width} x ${shot_height}, "
                        "not ${last_width} x ${last_height}")
endif()
if(NOT plain STREQUAL resized)
    message(FATAL_ERROR "the resized drive ended otherwise:\n  without: ${plain}  with:    ${resized}")
endif()
