# Runs the Java harness in a mode where the Java side gives the library no usable folder for the
# stored progress, and checks that the library said so in its log with a severity.
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
expect_run("the harness (${MODE})" ERRORS "NATIVE: error: [^\n]*memory only"
    COMMAND ${JAVA} -cp ${CLASSES} com.velmora.game.HarnessMain ${LIBRARY} ${HARNESS}
            ${CONTENT} ${DATA} ${LINK} ${MODE})
