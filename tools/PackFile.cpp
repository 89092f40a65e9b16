#include "PackFile.h"

#include "engine/AssetFiles.h"

namespace content {

PackFile readFileAsTheGame(const std::filesystem::path& root, const std::filesystem::path& path) {
    PackFile file{path, {}, std::nullopt};
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        file.problem = "missing file";
    } else if (engine::resolvesOutside(root.string(), path.string())) {
        file.problem = "links outside the resource directory";
    } else {
        engine::FileBytes read = engine::readRegularFile(path.string());
        if (read.bytes) {
            file.bytes = std::move(read.bytes);
        } else {
            file.problem = read.error;
        }
    }
    return file;
}

PackFile readPackFile(const std::filesystem::path& root, const std::string& name) {
    const std::optional<std::string> confined = engine::confinedAssetName(name);
    if (!confined) {
        return {{}, "the name leaves the resource directory", std::nullopt};
    }
    return readFileAsTheGame(root, root / *confined);
}

}  // namespace content
