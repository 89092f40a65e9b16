#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace content {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Width and height of a PNG the game would decode, from its header; nothing, and the reason in
// `problem`, when the bytes are not a PNG or the image is over the game's size limit.
std::optional<ImageSize> readPngSize(std::string_view bytes, std::string& problem);

}  // namespace content
