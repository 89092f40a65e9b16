// The image decoder: any bytes under a .png name decode as a PNG within the side limit or
// are refused, without leaking, and a decoded image holds exactly its own pixels.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ImageDecoder.h"
#include "engine/AssetFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::DecodedImage> image = engine::decodeImageBytes(bytes, true, error);
    if (!image) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    if (image->width < 1 || image->height < 1 || image->width > engine::kMaxImageSide ||
        image->height > engine::kMaxImageSide ||
        image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) {
        std::abort();
    }
    const std::optional<engine::PngHeader> header = engine::readPngHeader(bytes);
    if (!header || header->width != image->width || header->height != image->height) {
        std::abort();  // what was decoded is the image the header announced
    }
    return 0;
}
