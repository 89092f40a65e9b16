# Runs one command of a script-mode test and stops the test, showing what the command printed,
# unless it exits with the expected code and its output and errors match the given patterns.
#   expect_run(<what> [EXIT <code>] [OUTPUT <regex>] [ERRORS <regex>]
#              [WORKING_DIRECTORY <folder>] COMMAND <program> <arguments...>)
# EXIT defaults to 0. The output lands in the caller's `output` and `errors`.
function(expect_run what)
    cmake_parse_arguments(PARSE_ARGV 1 run "" "EXIT;OUTPUT;ERRORS;WORKING_DIRECTORY" "COMMAND")
    if(NOT DEFINED run_EXIT)
        set(run_EXIT 0)
    endif()
    if(NOT DEFINED run_WORKING_DIRECTORY)
        set(run_WORKING_DIRECTORY .)
    endif()
    execute_process(COMMAND ${run_COMMAND} WORKING_DIRECTORY ${run_WORKING_DIRECTORY}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL run_EXIT)
        message(FATAL_ERROR "${what} exited with ${result}, expected ${run_EXIT}:\n"
                            "${errors}${output}")
    endif()
    if(DEFINED run_OUTPUT AND NOT output MATCHES "${run_OUTPUT}")
        message(FATAL_ERROR "${what} printed no line matching '${run_OUTPUT}':\n${output}${errors}")
    endif()
    if(DEFINED run_ERRORS AND NOT errors MATCHES "${run_ERRORS}")
        message(FATAL_ERROR "${what} logged no line matching '${run_ERRORS}':\n${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
    set(errors "${errors}" PARENT_SCOPE)
endfunction()
