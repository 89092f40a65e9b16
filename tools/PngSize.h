#pragma once

#include <filesystem>
#include <optional>

namespace content {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Width and height from a PNG file's header; nothing when the file is not a PNG.
std::optional<ImageSize> readPngSize(const std::filesystem::path& file);

}  // namespace content
