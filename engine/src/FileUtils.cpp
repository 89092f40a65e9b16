#include "engine/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

// The name with "." and empty parts dropped and ".." folded, or nullopt when it is absolute,
// holds a NUL byte, is empty or climbs above the root.
std::optional<std::string> confined(std::string_view name) {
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

}  // namespace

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
    return resourceDir_.empty() ? assetRoot_ : assetRoot_ + "/" + resourceDir_;
}

std::string FileUtils::fullPathFor(std::string_view name) const {
    std::optional<std::string> relative = confined(name);
    if (!relative) {
        log("FILE", "refused asset name outside the resource root: \"" + std::string(name) + "\"");
        return {};
    }
    return resourceRoot() + "/" + *relative;
}

bool FileUtils::exists(std::string_view name) const {
    std::optional<std::string> relative = confined(name);
    if (!relative) {
        return false;
    }
    struct stat info {};
    const std::string path = resourceRoot() + "/" + *relative;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FileUtils::readAll(std::string_view name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) {
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        log("FILE", "cannot open " + path);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log("FILE", "cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
