#pragma once

#include <filesystem>
#include <string>

namespace gen {

// Paints a level of a content folder from above, layer by layer as the game stacks them, so
// level designs can be reviewed as pictures. "" when written, else why not: the file of the pack
// that cannot be read or decoded and the reason, or the picture that cannot be written.
std::string writeLevelPreview(const std::filesystem::path& contentFolder, int levelNumber,
                              const std::filesystem::path& png);

}  // namespace gen
