# Installs the build into a fresh prefix and runs the installed velmora from the filesystem
# root: it must find its content beside itself, not in the build tree.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed with ${installed}")
endif()
if(NOT EXISTS ${PREFIX}/share/velmora/480)
    message(FATAL_ERROR "the content pack is not installed under share/velmora")
endif()
execute_process(COMMAND ${PREFIX}/bin/velmora --headless --frames 60 --data-dir ${PREFIX}/data
                WORKING_DIRECTORY /
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed velmora exited with ${result}:\n${output}")
endif()

# Without its installed content the program stops with exit code 2, whatever the build holds.
file(REMOVE_RECURSE ${PREFIX}/share/velmora)
execute_process(COMMAND ${PREFIX}/bin/velmora --headless --frames 1 --data-dir ${PREFIX}/data
                WORKING_DIRECTORY / RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 2)
    message(FATAL_ERROR "without share/velmora the installed velmora exited with ${result}")
endif()
file(REMOVE_RECURSE ${PREFIX})
