# Runs velmora headless at 1280x720 three times: a scripted run that records its input, the
# same script again, and a replay of the recording. Every screenshot must be a PNG of the
# surface size, and the three runs must draw identical frames.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run_velmora name)
    execute_process(
        COMMAND ${VELMORA} --headless --size 1280x720 --data-dir ${WORK_DIR}/${name}/data
                --screenshot-dir ${WORK_DIR}/${name} ${ARGN}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "velmora (${name}) exited with ${result}:\n${output}")
    endif()
endfunction()

function(check_png png)
    if(NOT EXISTS ${png})
        message(FATAL_ERROR "${png} was not written")
    endif()
    # Signature (8 bytes), IHDR length and tag (8 bytes), then width and height, big-endian.
    file(READ ${png} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 24 8 chunk)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
        message(FATAL_ERROR "${png} is not a PNG (header ${header})")
    endif()
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL 1280 OR NOT height EQUAL 720)
        message(FATAL_ERROR "${png} is ${width}x${height}, expected 1280x720")
    endif()
endfunction()

run_velmora(first --script ${SCRIPT} --record ${WORK_DIR}/recording.txt
            --screenshot-at 10:${WORK_DIR}/first/frame10.png)
run_velmora(again --script ${SCRIPT})
run_velmora(replay --replay ${WORK_DIR}/recording.txt)

check_png(${WORK_DIR}/first/frame10.png)
foreach(name before-loss.png after-loss.png)
    check_png(${WORK_DIR}/first/${name})
    file(SHA256 ${WORK_DIR}/first/${name} expected)
    foreach(run again replay)
        check_png(${WORK_DIR}/${run}/${name})
        file(SHA256 ${WORK_DIR}/${run}/${name} actual)
        if(NOT actual STREQUAL expected)
            message(FATAL_ERROR "${run}/${name} differs from the first run's")
        endif()
    endforeach()
endforeach()

# A command line or a script the program cannot read ends with exit code 2 before anything runs.
file(WRITE ${WORK_DIR}/broken.script "0 down 0 400\n")
foreach(arguments "--no-such-option" "--frames;ten" "--script;${WORK_DIR}/broken.script")
    execute_process(COMMAND ${VELMORA} ${arguments} RESULT_VARIABLE result
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 2)
        message(FATAL_ERROR "velmora ${arguments} exited with ${result}, expected 2:\n${output}")
    endif()
endforeach()
