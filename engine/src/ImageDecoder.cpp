#include "ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

std::optional<DecodedImage> toRgba(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(row),
                    source + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(row), rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<DecodedImage> decodeImageFile(const std::string& path, std::string& error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        error = IMG_GetError();
        return std::nullopt;
    }
    std::optional<DecodedImage> image = toRgba(surface);
    SDL_FreeSurface(surface);
    if (!image) {
        error = SDL_GetError();
    }
    return image;
}

}  // namespace engine
