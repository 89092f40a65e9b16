/*
 * Turns encoded image bytes or files into tightly packed RGBA pixels by way of SDL2_image, and can
 * report a PNG's size without decoding it. File functions read the bytes first, then share the
 * byte decoder or the PNG header check. The side limit is tested on the header for a PNG and again
 * on the decoded surface for every format. Failures return nullopt and leave the reason in the
 * caller's error string.
 */
#include "ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/AssetFiles.h"
#include "engine/FileRules.h"

namespace engine {

std::optional<DecodedImage> toRgba(SDL_Surface* surface) {
    // The conversion makes a new surface, which is freed here; the one passed in stays the
    // caller's to free.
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
        // Rows are copied singly because SDL may pad them: a 3-pixel row holds 12 bytes of pixels,
        // so row 2 lands at offset 24 here, while its source offset is twice the pitch.
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(row),
                    source + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(row), rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::optional<PngHeader> checkedPngHeader(std::string_view bytes, std::string& error) {
    std::optional<PngHeader> header = readPngHeader(bytes);
    if (!header) {
        error = "not a PNG image";
    } else if (header->width > kMaxImageSide || header->height > kMaxImageSide) {
        error = sizeText(header->width, header->height) + " pixels is over the limit of " +
                std::to_string(kMaxImageSide) + " a side";
        header.reset();
    }
    return header;
}

}  // namespace

std::optional<DecodedImage> decodeImageBytes(std::string_view bytes, bool isPng,
                                             std::string& error) {
    if (isPng && !checkedPngHeader(bytes, error)) {
        return std::nullopt;
    }
    // SDL reads straight from the caller's memory without copying it, so the bytes must stay put
    // until the close below.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Only the PNG reader for a PNG: another format's reader must not get bytes it never
    // expected to see under that name.
    SDL_Surface* surface = isPng ? IMG_LoadPNG_RW(source) : IMG_Load_RW(source, 0);
    // Neither loader closes the stream, so it is closed here whether or not decoding worked.
    SDL_RWclose(source);
    if (surface == nullptr) {
        error = IMG_GetError();
        return std::nullopt;
    }
    if (surface->w > kMaxImageSide || surface->h > kMaxImageSide) {
        error = sizeText(surface->w, surface->h) + " pixels is over the limit of " +
                std::to_string(kMaxImageSide) + " a side";
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    std::optional<DecodedImage> image = toRgba(surface);
    SDL_FreeSurface(surface);
    if (!image) {
        error = SDL_GetError();
    }
    return image;
}

std::optional<DecodedImage> decodeImageFile(const std::string& path, std::string& error) {
    const FileBytes file = readRegularFile(path);
    if (!file.bytes) {
        error = file.error;
        return std::nullopt;
    }
    // The match is case-sensitive: "a.PNG" goes to the general loader, without the header check.
    return decodeImageBytes(*file.bytes, path.ends_with(".png"), error);
}

std::optional<DecodedImage> readPngFileSize(const std::string& path, std::string& error) {
    const FileBytes file = readRegularFile(path);
    if (!file.bytes) {
        error = file.error;
        return std::nullopt;
    }
    const std::optional<PngHeader> header = checkedPngHeader(*file.bytes, error);
    if (!header) {
        return std::nullopt;
    }
    return DecodedImage{header->width, header->height, {}};
}

}  // namespace engine
