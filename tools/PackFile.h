#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A file of the pack found and read the game's way: the name confined as the game confines
// asset names, a link leading out of the resource directory refused, only regular files of
// at most the game's size limit read.
namespace content {

struct PackFile {
    std::filesystem::path path;  // empty when the game would refuse the name
    std::string problem;         // why the game would not read it; empty when it would
    std::optional<std::string> bytes;
};

// The file the game opens for `name` under the resource directory `root`, with its bytes.
PackFile readPackFile(const std::filesystem::path& root, const std::string& name);

// The same for a file the validator was pointed at directly.
PackFile readFileAsTheGame(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace content
