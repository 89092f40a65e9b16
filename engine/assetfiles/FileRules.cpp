/*
 * Reads, examines and creates files under shared rules: only regular files are accepted, reads are
 * held to a byte limit, and the folder-bound functions refuse paths that resolve outside their
 * folder. The reading side compares resolved paths and then reads through one descriptor;
 * createFileInside walks down folder by folder and refuses links on the way. Problems come back as
 * text, and an empty text from the checking functions means there is none. Much of that text is
 * built from errno, so it has to be made before another call changes it.
 */
#include "engine/FileRules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/AssetFiles.h"

namespace engine {

namespace {

// The descriptor closes itself on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    // A copy would close the same descriptor number a second time.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Hands the descriptor to the caller, who must close it; the -1 left behind makes the
    // destructor skip it.
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_;
};

std::string errnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// What a file that is not a regular one is, in a word or two.
std::string kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return "a regular file";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a file";
}

std::string notRegular(mode_t mode) {
    return "not a regular file: " + kindOf(mode);
}

std::string openProblem() {
    return errno == ENOENT ? std::string(kMissingFile) : errnoText("cannot open");
}

// realpath follows links and ".." and needs an existing path, so a missing file gives nullopt. It
// allocates the result with malloc, hence std::free.
std::optional<std::string> resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) {
        return std::nullopt;
    }
    return std::string(real.get());
}

std::string linksOutside(const std::string& folder) {
    return "links outside " + shownPath(folder);
}

}  // namespace

FileBytes readRegularFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return {std::nullopt, openProblem()};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return {std::nullopt, errnoText("cannot examine")};
    }
    // Judged on the open descriptor, not the path, so the file examined is the very one read
    // below.
    if (!S_ISREG(info.st_mode)) {
        return {std::nullopt, notRegular(info.st_mode)};
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return {std::nullopt, tooLarge};
    }
    // Read to the end, not to st_size: a file that grew since fstat is still held to maxBytes.
    std::string bytes;
    // The size is at most maxBytes by now, so a huge file cannot cause a huge reservation.
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // A signal arrived before anything was read; the read is simply tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return {std::nullopt, errnoText("cannot read")};
        }
        if (n == 0) {
            return {std::move(bytes), {}};
        }
        // Exactly maxBytes still passes: with a limit of 100, the 101st byte is what refuses the
        // file.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            return {std::nullopt, tooLarge};
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// Compares both paths after resolving links. A root that cannot be resolved counts as outside,
// since nothing can be shown to lie in it.
bool resolvesOutside(const std::string& root, const std::string& path) {
    const std::optional<std::string> file = resolved(path);
    if (!file) {
        return false;  // nothing there to open
    }
    const std::optional<std::string> top = resolved(root);
    if (!top) {
        return true;
    }
    // The closing slash stops a sibling from matching: for root "/srv/pack", "/srv/pack2/a" is
    // outside. The root "/" already ends in one, and "//" would match no resolved path.
    const std::string prefix = *top == "/" ? *top : *top + "/";
    return file->compare(0, prefix.size(), prefix) != 0;
}

FileBytes readFileInside(const std::string& folder, const std::string& path, std::size_t maxBytes) {
    if (resolvesOutside(folder, path)) {
        return {std::nullopt, linksOutside(folder)};
    }
    return readRegularFile(path, maxBytes);
}

// Two checks work together: confinedAssetName rejects names that climb out by their text, and
// readFileInside then rejects those that leave through a link.
FileBytes readPackFile(const std::string& root, std::string_view name, std::size_t maxBytes) {
    const std::optional<std::string> confined = confinedAssetName(name);
    if (!confined) {
        return {std::nullopt, "the name leaves the resource directory"};
    }
    return readFileInside(root, root + "/" + *confined, maxBytes);
}

// A missing file is not reported as outside, so it gets as far as stat and comes back as
// kMissingFile.
std::string fileInsideProblem(const std::string& folder, const std::string& path) {
    if (resolvesOutside(folder, path)) {
        return linksOutside(folder);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return openProblem();
    }
    return S_ISREG(info.st_mode) ? std::string() : notRegular(info.st_mode);
}

// stat follows links, so a link to a folder is accepted. ENOTDIR, where an earlier part of the
// path is a file, counts as a missing folder.
std::string folderProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? std::string(kMissingFolder)
                                                   : errnoText("cannot open");
    }
    return S_ISDIR(info.st_mode) ? std::string() : "not a folder: " + kindOf(info.st_mode);
}

// Opens the file for writing, making missing folders on the way, and returns a descriptor the
// caller must close, or -1 with the reason. The third field is set to true when the name itself,
// or what already stands at it, is the reason; failed system calls leave it out.
WritableFile createFileInside(const std::string& folder, std::string_view name) {
    std::vector<std::string> parts;
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        // Stricter than confinedAssetName: "a/../b" is refused too, although it would stay inside.
        if (part == "..") {
            return {-1, "the name climbs out of " + shownPath(folder), true};
        }
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    // The order matters: an empty name leaves parts empty, so front() is not reached for it.
    if (parts.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
        return {-1, "not a file name inside " + shownPath(folder), true};
    }
    // The folder itself is the caller's choice and may be reached through a link.
    Descriptor at(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (at.get() < 0) {
        return {-1, errnoText("cannot open the folder")};
    }
    // Why `part` could not be opened as a folder (or, the last one, as a regular file).
    const auto refusedAt = [&](const std::string& part, bool folderWanted) -> WritableFile {
        // fstatat may overwrite errno, so the open's own error is kept and put back for the
        // general message.
        const int openError = errno;
        struct stat info {};
        // Looks at the entry itself rather than where a link leads, so a link can be told from a
        // plain file standing where a folder is needed.
        if (::fstatat(at.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(info.st_mode)) {
                return {-1, part + " is a link", true};
            }
            if (folderWanted && !S_ISDIR(info.st_mode)) {
                return {-1, part + " is not a folder", true};
            }
            if (!folderWanted && !S_ISREG(info.st_mode)) {
                return {-1, notRegular(info.st_mode), true};
            }
        }
        errno = openError;
        return {-1, errnoText(("cannot open " + part).c_str())};
    };
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        // A folder that already exists is fine. EEXIST also covers a file or link of that name,
        // which the openat below then refuses.
        if (::mkdirat(at.get(), parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
            return {-1, errnoText(("cannot make the folder " + parts[i]).c_str())};
        }
        const int next =
            ::openat(at.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            return refusedAt(parts[i], true);
        }
        // The next part is opened relative to this descriptor, not through a path text, so
        // replacing an earlier folder by a link cannot redirect the walk.
        at.reset(next);
    }
    // Not emptied on opening: only once it is known to be a regular file.
    Descriptor file(::openat(at.get(), parts.back().c_str(),
                             O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    // Thanks to O_NONBLOCK, a FIFO without a reader fails here instead of waiting, and refusedAt
    // names it; one with a reader opens and is caught by the fstat check.
    if (file.get() < 0) {
        return refusedAt(parts.back(), false);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return {-1, errnoText("cannot examine")};
    }
    if (!S_ISREG(info.st_mode)) {
        return {-1, notRegular(info.st_mode), true};
    }
    if (::ftruncate(file.get(), 0) != 0) {
        return {-1, errnoText("cannot empty")};
    }
    // Non-blocking mode was wanted for the open alone; the caller gets a descriptor with ordinary
    // blocking writes.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return {-1, errnoText("cannot set up")};
    }
    return {file.release(), {}, false};
}

std::string copyFileOver(const std::string& from, const std::string& to) {
    std::error_code error;
    do {
        error.clear();
        // Overwriting also lets a repeat after an interruption replace what the stopped attempt
        // left behind.
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                   error);
    } while (error == std::errc::interrupted);
    if (error) {
        return "cannot copy " + shownPath(from) + " to " + shownPath(to) + ": " + error.message();
    }
    return {};
}

// Keeps messages short: up to 300 bytes are shown whole, while a path of 301 becomes its first 120
// bytes and "... (301 bytes)".
std::string shownPath(std::string_view path) {
    constexpr size_t kWhole = 300;
    if (path.size() <= kWhole) {
        return std::string(path);
    }
    return std::string(path.substr(0, 120)) + "... (" + std::to_string(path.size()) + " bytes)";
}

}  // namespace engine
