# Warnings and sanitizer flags live here only, so every target builds the same way.
function(set_target_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

option(VELMORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELMORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Float results must not depend on whether the compiler fuses multiply-adds.
add_compile_options(-ffp-contract=off)
