#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace content {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Width and height of a PNG the game can show: the header within the game's size limit and
// every pixel decoded by the game's own decoder. Nothing, and the reason in `problem`, when the
// bytes are not a PNG, the image is over the limit or its pixels do not decode.
std::optional<ImageSize> decodedPngSize(std::string_view bytes, std::string& problem);

}  // namespace content
