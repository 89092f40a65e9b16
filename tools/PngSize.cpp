#include "PngSize.h"

#include "engine/AssetFiles.h"

namespace content {

std::optional<ImageSize> readPngSize(std::string_view bytes, std::string& problem) {
    const std::optional<engine::PngHeader> header = engine::readPngHeader(bytes);
    if (!header) {
        problem = "not a PNG image";
        return std::nullopt;
    }
    if (header->width > engine::kMaxImageSide || header->height > engine::kMaxImageSide) {
        problem = std::to_string(header->width) + " x " + std::to_string(header->height) +
                  " pixels is over the game's limit of " + std::to_string(engine::kMaxImageSide) +
                  " a side";
        return std::nullopt;
    }
    return ImageSize{header->width, header->height};
}

}  // namespace content
