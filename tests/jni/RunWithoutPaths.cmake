# Runs the Java harness in a mode where the Java side gives the library no usable folder for the
# stored progress, and checks that the library said so in its log with a severity.
execute_process(
    COMMAND ${JAVA} -cp ${CLASSES} com.velmora.game.HarnessMain ${LIBRARY} ${HARNESS}
            ${CONTENT} ${DATA} ${LINK} ${MODE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the harness (${MODE}) exited with ${result}:\n${errors}${output}")
endif()
if(NOT errors MATCHES "NATIVE: error: [^\n]*memory only")
    message(FATAL_ERROR "no error line about the lost progress (${MODE}):\n${errors}")
endif()
