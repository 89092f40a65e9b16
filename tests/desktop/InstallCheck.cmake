# Installs the build into a fresh prefix, stripped, as a desktop package would, and checks what
# lands there: the program and the content tools, the pack without the build's stamps, the
# menu entry, the store entry, the icon at every size, the licences, and no Android library.
# Then runs the installed velmora from the filesystem root: it must find its content beside
# itself, not in the build tree.
include(${CMAKE_CURRENT_LIST_DIR}/../ExpectRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../PngSize.cmake)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install --strip failed with ${installed}")
endif()
if(NOT EXISTS ${PREFIX}/share/velmora/480)
    message(FATAL_ERROR "the content pack is not installed under share/velmora")
endif()

foreach(program velmora velmora-content-gen velmora-content-check velmora-solver)
    if(NOT EXISTS ${PREFIX}/bin/${program})
        message(FATAL_ERROR "bin/${program} is not installed")
    endif()
    # Stripped: smaller than the build's own, which keeps its debug information.
    set(built ${BUILD_DIR}/tools/${program})
    if(program STREQUAL velmora)
        set(built ${BUILD_DIR}/desktop/velmora)
    endif()
    file(SIZE ${built} built_size)
    file(SIZE ${PREFIX}/bin/${program} installed_size)
    if(NOT installed_size LESS built_size)
        message(FATAL_ERROR "bin/${program} is not stripped (${installed_size} bytes, "
                            "${built_size} in the build)")
    endif()
endforeach()
expect_run("the installed content checker" OUTPUT "content OK"
    COMMAND ${PREFIX}/bin/velmora-content-check ${PREFIX}/share/velmora)

foreach(file share/applications/velmora.desktop share/metainfo/velmora.metainfo.xml
        share/doc/velmora/LICENSE share/velmora/480/fonts/LICENSE-DejaVu.txt)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "${file} is not installed")
    endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/velmora.desktop entry)
foreach(line "Exec=velmora" "Icon=velmora" "Type=Application")
    list(FIND entry "${line}" found)
    if(found LESS 0)
        message(FATAL_ERROR "velmora.desktop lacks the line ${line}")
    endif()
endforeach()
# Each icon is a PNG of its own size.
foreach(size 16 24 32 48 64 128 256)
    png_size(${PREFIX}/share/icons/hicolor/${size}x${size}/apps/velmora.png width height)
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "the ${size}x${size} icon is ${width}x${height}")
    endif()
endforeach()

# Nothing of the phone's build or of the build's bookkeeping.
file(GLOB_RECURSE android ${PREFIX}/*libvelmora*)
file(GLOB_RECURSE stamps LIST_DIRECTORIES false ${PREFIX}/share/velmora/.*)
if(android OR stamps)
    message(FATAL_ERROR "the desktop install holds ${android} ${stamps}")
endif()

expect_run("the installed velmora" WORKING_DIRECTORY /
    COMMAND ${PREFIX}/bin/velmora --headless --frames 60 --data-dir ${PREFIX}/data)

# Without its installed content the program stops with exit code 2, whatever the build holds.
file(REMOVE_RECURSE ${PREFIX}/share/velmora)
expect_run("without share/velmora the installed velmora" EXIT 2 WORKING_DIRECTORY /
    COMMAND ${PREFIX}/bin/velmora --headless --frames 1 --data-dir ${PREFIX}/data)
file(REMOVE_RECURSE ${PREFIX})
