/*
 * Picks the content pack by comparing the running program's folder with the build's.
 */
#include "AssetFolder.h"

#include <SDL.h>

#include <filesystem>

std::string defaultAssetFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return VELMORA_BUILD_CONTENT;
    }
    const std::filesystem::path programDir(base);
    SDL_free(base);
    std::error_code ignored;
    // A failed comparison, as when the build folder is gone, gives false without throwing.
    if (std::filesystem::equivalent(programDir, VELMORA_BUILD_PROGRAM_DIR, ignored)) {
        return VELMORA_BUILD_CONTENT;
    }
    return (programDir / VELMORA_CONTENT_FROM_PROGRAM).lexically_normal().string();
}
