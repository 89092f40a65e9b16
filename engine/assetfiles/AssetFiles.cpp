#include "engine/AssetFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

std::optional<std::string> confinedAssetName(std::string_view name) {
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

namespace {

std::optional<std::string> resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) {
        return std::nullopt;
    }
    return std::string(real.get());
}

}  // namespace

bool resolvesOutside(const std::string& root, const std::string& path) {
    const std::optional<std::string> file = resolved(path);
    if (!file) {
        return false;  // nothing there to open
    }
    const std::optional<std::string> top = resolved(root);
    if (!top) {
        return true;
    }
    const std::string prefix = *top == "/" ? *top : *top + "/";
    return file->compare(0, prefix.size(), prefix) != 0;
}

FileBytes readRegularFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {std::nullopt, std::string("cannot open: ") + std::strerror(errno)};
    }
    FileBytes result;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // Read to the end, not to st_size: a file that grew since fstat is still held to maxBytes.
        std::string bytes;
        bytes.reserve(static_cast<size_t>(info.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                result.error = std::string("cannot read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) {
                result.bytes = std::move(bytes);
                break;
            }
            if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
                result.error = "larger than " + std::to_string(maxBytes) + " bytes";
                break;
            }
            bytes.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

std::optional<PngHeader> readPngHeader(std::string_view bytes) {
    // Signature (8 bytes), then chunks: length, type, data, checksum; the header chunk first.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        return std::nullopt;
    }
    const auto bigEndian = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
               (static_cast<unsigned long>(p[2]) << 8) | static_cast<unsigned long>(p[3]);
    };
    // Every chunk up to the end chunk must lie inside the file: a decoder that reads past the
    // end of a cut-short file can go round the same chunk for ever.
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (bytes.size() - at < 12) {
            return std::nullopt;
        }
        const unsigned long length = bigEndian(at);
        if (length > 0x7fffffffUL || bytes.size() - at - 12 < length) {
            return std::nullopt;
        }
        const std::string_view type = bytes.substr(at + 4, 4);
        if (at == 8 && (type != "IHDR" || length != 13)) {
            return std::nullopt;
        }
        ended = type == "IEND";
        at += 12 + length;
    }
    const unsigned long width = bigEndian(16);
    const unsigned long height = bigEndian(20);
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) {
        return std::nullopt;
    }
    return PngHeader{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
