# Installs the build into a fresh prefix and runs the installed velmora from the filesystem
# root: it must find its content beside itself, not in the build tree.
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed with ${installed}")
endif()
if(NOT EXISTS ${PREFIX}/share/velmora/480)
    message(FATAL_ERROR "the content pack is not installed under share/velmora")
endif()
expect_run("the installed velmora" WORKING_DIRECTORY /
    COMMAND ${PREFIX}/bin/velmora --headless --frames 60 --data-dir ${PREFIX}/data)

# Without its installed content the program stops with exit code 2, whatever the build holds.
file(REMOVE_RECURSE ${PREFIX}/share/velmora)
expect_run("without share/velmora the installed velmora" EXIT 2 WORKING_DIRECTORY /
    COMMAND ${PREFIX}/bin/velmora --headless --frames 1 --data-dir ${PREFIX}/data)
file(REMOVE_RECURSE ${PREFIX})
