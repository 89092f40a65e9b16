# Warnings and sanitizer flags live here only, so every target builds the same way.
option(VELMORA_WARNINGS_AS_ERRORS "Fail the build on any compiler warning (CI turns it on)" OFF)
set(VELMORA_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
if(VELMORA_WARNINGS_AS_ERRORS)
    list(APPEND VELMORA_WARNINGS -Werror)
endif()
function(set_target_warnings target)
    target_compile_options(${target} PRIVATE ${VELMORA_WARNINGS})
endfunction()

# float-cast-overflow is named on its own: gcc's "undefined" group leaves it out.
option(VELMORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELMORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                        -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
    # clang links its sanitizer runtimes into programs only; a shared library (the JNI
    # libraries, linked with --no-undefined) names clang's shared runtime instead.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:-shared-libsan>)
    endif()
endif()

# libFuzzer targets in fuzz/: every library gets the fuzzer's coverage hooks, the targets
# link the fuzzer's driver. libFuzzer comes with clang only.
option(VELMORA_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)
if(VELMORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VELMORA_FUZZ needs clang; configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Float results must not depend on whether the compiler fuses multiply-adds.
add_compile_options(-ffp-contract=off)
