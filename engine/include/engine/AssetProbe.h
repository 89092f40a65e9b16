#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Opens the pack's images, fonts and sounds with the very readers and limits the game uses,
// without drawing or playing them, so that the content validator passes only what the game can
// show and play: a file whose first bytes look right and whose rest is damaged is refused.
namespace engine {

// Why the game could not show the image, every pixel decoded (a name ending in ".png" goes to
// the PNG reader only), or nothing when it can.
std::optional<std::string> imageProblem(std::string_view bytes, bool isPng);

// An image's pixels as the game decodes them for drawing: RGBA bytes, straight alpha, rows top
// to bottom.
struct PixelPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
// The pixels of an image the game can show, or nothing when imageProblem names a reason.
[[nodiscard]] std::optional<PixelPicture> decodedPixels(std::string_view bytes, bool isPng);

// Why the game could not write its text in the font: it must open and render letters and
// digits at the sizes labels use.
std::optional<std::string> fontProblem(std::string_view bytes);

// Why the game could not play the sound, decoded whole as an effect is and opened as music is.
// Needs no sound card: with no mixer open, a silent one is opened and kept for the process.
std::optional<std::string> soundProblem(std::string_view bytes);

}  // namespace engine
