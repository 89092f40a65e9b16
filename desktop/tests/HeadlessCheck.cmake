# Runs velmora headless at 1280x720 and checks that each screenshot is a PNG of that size.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
    COMMAND ${VELMORA} --headless --size 1280x720 --data-dir ${WORK_DIR}/data
            --script ${SCRIPT} --screenshot-dir ${WORK_DIR}/shots
            --screenshot-at 10:${WORK_DIR}/shots/frame10.png
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "velmora exited with ${result}:\n${output}")
endif()

foreach(name frame10.png before-loss.png after-loss.png)
    set(png ${WORK_DIR}/shots/${name})
    if(NOT EXISTS ${png})
        message(FATAL_ERROR "${name} was not written:\n${output}")
    endif()
    # Signature (8 bytes), IHDR length and tag (8 bytes), then width and height, big-endian.
    file(READ ${png} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 24 8 chunk)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
        message(FATAL_ERROR "${name} is not a PNG (header ${header})")
    endif()
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL 1280 OR NOT height EQUAL 720)
        message(FATAL_ERROR "${name} is ${width}x${height}, expected 1280x720")
    endif()
endforeach()
