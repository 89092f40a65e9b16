#pragma once

#include <filesystem>

namespace gen {

// Paints a level of a content folder from above, layer by layer as the game stacks them, so
// level designs can be reviewed as pictures. False when the level or a texture cannot be read.
bool writeLevelPreview(const std::filesystem::path& contentFolder, int levelNumber,
                       const std::filesystem::path& png);

}  // namespace gen
