#include "PngSize.h"

#include <array>
#include <cstring>
#include <fstream>

namespace content {

namespace {

int bigEndian32(const unsigned char* p) {
    return static_cast<int>((static_cast<unsigned>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) |
                            p[3]);
}

}  // namespace

std::optional<ImageSize> readPngSize(const std::filesystem::path& file) {
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> header{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return std::nullopt;
    }
    if (std::memcmp(header.data(), kSignature, 8) != 0 ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const ImageSize size{bigEndian32(header.data() + 16), bigEndian32(header.data() + 20)};
    if (size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    return size;
}

}  // namespace content
