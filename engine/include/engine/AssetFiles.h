#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How the content pack's files are named and recognised, shared by the game and the content
// validator so that whatever the validator passes, the game opens the same way.
namespace engine {

// No image is wider or taller; a bigger one is refused from its header, before decoding.
inline constexpr int kMaxImageSide = 4096;

// The relative name with "." and empty parts dropped and ".." folded, or nullopt when it is
// absolute, holds a NUL byte, is empty or climbs above the root.
[[nodiscard]] std::optional<std::string> confinedAssetName(std::string_view name);

struct PngHeader {
    int width = 0;
    int height = 0;
};

// Width and height from a PNG's signature and header chunk; nullopt when the bytes do not
// start as a PNG, a chunk before the end chunk runs past the end of the bytes, there is no
// end chunk, or the header gives a side of 0 or beyond 2^31 - 1.
[[nodiscard]] std::optional<PngHeader> readPngHeader(std::string_view bytes);

}  // namespace engine
