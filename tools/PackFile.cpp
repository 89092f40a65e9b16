/*
 * Turns a name or a path into file bytes or a reason for refusal, leaving the rules to the
 * engine's own functions.
 */
#include "PackFile.h"

#include "engine/AssetFiles.h"
#include "engine/FileRules.h"

namespace content {

PackFile readFileAsTheGame(const std::filesystem::path& root, const std::filesystem::path& path) {
    engine::FileBytes read = engine::readFileInside(root.string(), path.string());
    return {path, std::move(read.error), std::move(read.bytes)};
}

PackFile readPackFile(const std::filesystem::path& root, const std::string& name) {
    const std::optional<std::string> confined = engine::confinedAssetName(name);
    // Only the confined form is joined to the root; a refused name touches no file.
    if (!confined) {
        return {{}, "the name leaves the resource directory", std::nullopt};
    }
    return readFileAsTheGame(root, root / *confined);
}

}  // namespace content
