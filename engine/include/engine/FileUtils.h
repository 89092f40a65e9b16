#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Asset access under one root: the asset folder plus the resource directory. Names are
// relative; a name that is absolute or climbs out with "..", or that names a link leading out
// of the root, is refused with a log line.
class FileUtils {
public:
    // Process-wide: the app has one asset folder, set before anything is read from it.
    static FileUtils& instance();

    void setAssetRoot(std::string folder);
    const std::string& assetRoot() const { return assetRoot_; }
    void setResourceDirectory(std::string directory);
    const std::string& resourceDirectory() const { return resourceDir_; }
    // The asset folder plus the resource directory.
    std::string resourceRoot() const;

    // The file's full path, or "" (and a log line naming it) when the name is refused.
    std::string fullPathFor(std::string_view name) const;
    // A regular file under the root; refused names are silently absent.
    bool exists(std::string_view name) const;
    // Why `name` is no asset the game can read ("missing file", "not a regular file: a FIFO",
    // "links outside ..."; engine/FileRules.h), or "" when it is one.
    std::string problemWith(std::string_view name) const;
    // The whole file as bytes; nullopt (and a log line) when missing, refused, not a regular
    // file or larger than kMaxAssetFileBytes (engine/AssetFiles.h).
    [[nodiscard]] std::optional<std::string> readAll(std::string_view name) const;
    // The same for a file of the asset folder beside the resource directory ("solutions/..."),
    // under the same rules with the asset folder as the root.
    [[nodiscard]] std::optional<std::string> readBesideResources(std::string_view name) const;

private:
    std::string fullPathUnder(const std::string& root, std::string_view name) const;
    [[nodiscard]] std::optional<std::string> readUnder(const std::string& root,
                                                       std::string_view name) const;

    std::string assetRoot_ = ".";
    std::string resourceDir_;
};

}  // namespace engine
