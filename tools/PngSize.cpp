#include "PngSize.h"

#include "engine/AssetFiles.h"
#include "engine/AssetProbe.h"

namespace content {

std::optional<ImageSize> decodedPngSize(std::string_view bytes, std::string& problem) {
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
    // The game sizes a picture from its header when a scene is built and decodes it when it is
    // first drawn: a damaged body would show as nothing.
    if (const std::optional<std::string> undecodable = engine::imageProblem(bytes, true)) {
        problem = *undecodable;
        return std::nullopt;
    }
    return ImageSize{header->width, header->height};
}

}  // namespace content
