/*
 * Turns asset names into paths below a root folder and reads the files there. Names first pass
 * through confinedAssetName, and one it rejects never reaches the disk. Both reading calls meet in
 * readUnder, which gets its path from fullPathUnder, where an empty path means refusal. The single
 * shared instance holds the two folder settings; they are joined afresh on each call, so a change
 * takes effect from the next lookup.
 */
#include "engine/FileUtils.h"

#include <sys/stat.h>

#include <utility>

#include "engine/AssetFiles.h"
#include "engine/FileRules.h"
#include "engine/Log.h"

namespace engine {

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

void FileUtils::setAssetRoot(std::string folder) {
    assetRoot_ = std::move(folder);
}

void FileUtils::setResourceDirectory(std::string directory) {
    resourceDir_ = std::move(directory);
}

std::string FileUtils::resourceRoot() const {
    // Asset root "assets" with directory "hd" gives "assets/hd"; with no directory set, it is
    // "assets" alone, without a trailing slash.
    return resourceDir_.empty() ? assetRoot_ : assetRoot_ + "/" + resourceDir_;
}

std::string FileUtils::fullPathFor(std::string_view name) const {
    return fullPathUnder(resourceRoot(), name);
}

std::string FileUtils::fullPathUnder(const std::string& root, std::string_view name) const {
    std::optional<std::string> relative = confinedAssetName(name);
    if (!relative) {
        log(LogLevel::Warning, "FILE",
            "refused asset name outside the resource root: \"" + std::string(name) + "\"");
        return {};
    }
    std::string path = root + "/" + *relative;
    // A link inside the pack must not lead out of it, and a folder, FIFO or device found under
    // an asset's name is no asset (reading a FIFO would wait for ever).
    if (resolvesOutside(root, path)) {
        log(LogLevel::Warning, "FILE",
            "refused \"" + std::string(name) + "\": it links outside the resource root");
        return {};
    }
    struct stat info {};
    // A failed stat is let through: the path of a missing file is still returned, and the failure
    // shows up when it is read.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        log(LogLevel::Warning, "FILE", "refused \"" + std::string(name) + "\": not a regular file");
        return {};
    }
    return path;
}

bool FileUtils::exists(std::string_view name) const {
    std::optional<std::string> relative = confinedAssetName(name);
    if (!relative) {
        return false;
    }
    struct stat info {};
    const std::string root = resourceRoot();
    const std::string path = root + "/" + *relative;
    // stat follows links, so it is the link's target that must be a regular file. Unlike
    // fullPathUnder, a refusal here logs nothing.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           !resolvesOutside(root, path);
}

std::string FileUtils::problemWith(std::string_view name) const {
    const std::optional<std::string> relative = confinedAssetName(name);
    if (!relative) {
        return "the name leaves the resource root";
    }
    const std::string root = resourceRoot();
    return fileInsideProblem(root, root + "/" + *relative);
}

std::optional<std::string> FileUtils::readAll(std::string_view name) const {
    return readUnder(resourceRoot(), name);
}

std::optional<std::string> FileUtils::readBesideResources(std::string_view name) const {
    // Leaves out resourceDir_, so the name is confined to the asset root instead.
    return readUnder(assetRoot_, name);
}

std::optional<std::string> FileUtils::readUnder(const std::string& root,
                                                std::string_view name) const {
    const std::string path = fullPathUnder(root, name);
    if (path.empty()) {
        // fullPathUnder has already logged the reason.
        return std::nullopt;
    }
    FileBytes file = readRegularFile(path);
    if (!file.bytes) {
        log(LogLevel::Error, "FILE", "cannot read " + path + ": " + file.error);
    }
    // After a failed read this is empty, so callers see a refusal and a read error alike as
    // nullopt.
    return std::move(file.bytes);
}

}  // namespace engine
