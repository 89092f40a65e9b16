/*
 * Holds two checks made on text and bytes alone, without touching the file system. One reduces an
 * asset name to a plain relative path that cannot climb above its root; the other takes a PNG's
 * size from its header after walking the chunks. Both return nullopt for input they refuse.
 */
#include "engine/AssetFiles.h"

#include <climits>
#include <cstring>
#include <vector>

namespace engine {

// Keeps the parts on a stack: "a/./b//../c" becomes "a/c", while "a/../../b" is refused because
// its second ".." finds the stack empty.
std::optional<std::string> confinedAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) {
        return std::nullopt;
    }
    std::string joined;
    for (std::string_view part : parts) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += part;
    }
    return joined;
}

std::optional<PngHeader> readPngHeader(std::string_view bytes) {
    // Signature (8 bytes), then chunks: length, type, data, checksum; the header chunk first.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        return std::nullopt;
    }
    const auto bigEndian = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
               (static_cast<unsigned long>(p[2]) << 8) | static_cast<unsigned long>(p[3]);
    };
    // Every chunk up to the end chunk must lie inside the file: a decoder that reads past the
    // end of a cut-short file can go round the same chunk for ever.
    bool ended = false;
    for (size_t at = 8; !ended;) {
        // The length check below proves that a chunk fits before `at` moves past it, so `at` never
        // exceeds the size and this unsigned subtraction cannot wrap. The 12 is length, type and
        // checksum, 4 bytes each.
        if (bytes.size() - at < 12) {
            return std::nullopt;
        }
        const unsigned long length = bigEndian(at);
        if (length > 0x7fffffffUL || bytes.size() - at - 12 < length) {
            return std::nullopt;
        }
        const std::string_view type = bytes.substr(at + 4, 4);
        if (at == 8 && (type != "IHDR" || length != 13)) {
            return std::nullopt;
        }
        ended = type == "IEND";
        at += 12 + length;
    }
    // The walk has proved a 13-byte IHDR comes first, so its data starts at 8 + 4 + 4 = 16: width,
    // then height.
    const unsigned long width = bigEndian(16);
    const unsigned long height = bigEndian(20);
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) {
        return std::nullopt;
    }
    return PngHeader{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
