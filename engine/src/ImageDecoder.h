#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Pixels as the renderer wants them: RGBA bytes, straight alpha, rows top to bottom.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Converts any SDL surface; nullopt when SDL cannot convert it.
std::optional<DecodedImage> toRgba(SDL_Surface* surface);
// Decodes an image file through SDL2_image; nullopt (with the reason in `error`) when it cannot.
std::optional<DecodedImage> decodeImageFile(const std::string& path, std::string& error);

}  // namespace engine
