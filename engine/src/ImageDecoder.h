#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
// Decodes image bytes through SDL2_image; nullopt (with the reason in `error`) when it cannot.
// PNG bytes go to the PNG reader only, and a side over kMaxImageSide is refused from the
// header, before any decoding; other images are refused at that size once decoded.
[[nodiscard]] std::optional<DecodedImage> decodeImageBytes(std::string_view bytes, bool isPng,
                                                           std::string& error);
// Reads a regular file (engine/AssetFiles.h limits) and decodes it; a name ending in ".png"
// is decoded as PNG only.
[[nodiscard]] std::optional<DecodedImage> decodeImageFile(const std::string& path,
                                                          std::string& error);
// The size of a PNG file from its header, refused as decodeImageFile refuses it before
// decoding; the pixels stay empty.
[[nodiscard]] std::optional<DecodedImage> readPngFileSize(const std::string& path,
                                                          std::string& error);

}  // namespace engine
