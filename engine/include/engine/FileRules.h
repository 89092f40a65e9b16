#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How the programs read and write the files they are pointed at from outside: files of the
// content pack, scripts, recordings, stored drives and screenshots. Nothing here waits on a
// FIFO, reads a device or a file without bound, or throws; a refusal says why in a few words.
namespace engine {

// No file read through these rules is larger; a bigger one is refused unread.
inline constexpr std::size_t kMaxAssetFileBytes = std::size_t{32} * 1024u * 1024u;

// The refusals a caller may answer differently, as FileBytes::error and folderProblem give them.
inline constexpr std::string_view kMissingFile = "missing file";
inline constexpr std::string_view kMissingFolder = "missing folder";

struct FileBytes {
    std::optional<std::string> bytes;
    // Why there are no bytes: "missing", "not a regular file: a FIFO", "larger than ... bytes",
    // "links outside <folder>", "cannot open: Permission denied", ...
    std::string error;
};

// The whole of a regular file of at most maxBytes. A folder, a FIFO or a device is refused
// without reading from it (and without waiting on it).
[[nodiscard]] FileBytes readRegularFile(const std::string& path,
                                        std::size_t maxBytes = kMaxAssetFileBytes);

// True when `path` exists and, links followed, lies outside `root` (links followed too).
bool resolvesOutside(const std::string& root, const std::string& path);

// readRegularFile of a file that, links followed, must lie inside `folder`.
[[nodiscard]] FileBytes readFileInside(const std::string& folder, const std::string& path,
                                       std::size_t maxBytes = kMaxAssetFileBytes);

// The file of the pack named `name` (relative, confined as asset names are) under `root`.
[[nodiscard]] FileBytes readPackFile(const std::string& root, std::string_view name,
                                     std::size_t maxBytes = kMaxAssetFileBytes);

// Why `path` is no readable regular file inside `folder`, in the words readFileInside uses
// ("missing", "not a regular file: a FIFO", "links outside ..."), or "" when it is one.
std::string fileInsideProblem(const std::string& folder, const std::string& path);

// Why `path` is no folder ("missing folder", "not a folder: a FIFO", "cannot open: Permission
// denied", "cannot open: File name too long"), or "" when it is one.
std::string folderProblem(const std::string& path);

struct WritableFile {
    int fd = -1;  // open for writing, emptied; the caller closes it
    std::string error;
    bool refused = false;  // a link or something other than a file stands in the way
};

// Opens `name` (relative, without "..") inside `folder` for writing from its start. The folders
// on the way are made when missing; neither they nor the file are reached through a link, and
// only a regular file is emptied, so a link planted in the folder never sends the bytes out of
// it nor overwrites the file it points at.
WritableFile createFileInside(const std::string& folder, std::string_view name);

// Copies the regular file `from` over `to`; "" when done, else why not. A signal whose handler
// does not restart calls can stop the kernel part way through a large copy (libFuzzer's timer
// does); such a copy is made again from the start rather than reported as a failure.
std::string copyFileOver(const std::string& from, const std::string& to);

// A path as a message shows it: whole up to a few hundred bytes, else its start and its length.
std::string shownPath(std::string_view path);

}  // namespace engine
