/*
 * Shared helpers for the media tests: a temporary folder, an engine that reads from it, a log
 * collector, and writers that produce real files. A test usually creates a TempDir, passes its
 * path to freshEngineOn, and fills the 480 folder with writeBytes, writePng or writeWav. The two
 * classes undo their effect in their destructors, so their lifetime decides how long the folder
 * and the log sink last.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace media_test {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-media-XXXXXX");
        // mkdtemp replaces the X characters in place, so the string copied afterwards holds the
        // real name.
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload is used so that a failed removal does not throw out of the
        // destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    // Not copyable, because a copy would delete the same folder a second time, perhaps while it is
    // still in use.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A fresh engine reading its assets from the 480 folder under `assetRoot`.
inline std::unique_ptr<engine::Runtime> freshEngineOn(const std::string& assetRoot) {
    engine::RuntimeOptions options;
    options.assetRoot = assetRoot;
    options.resourceDirectory = "480";
    return std::make_unique<engine::Runtime>(std::move(options));
}

// Collects the engine's log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink(
            [this](engine::LogLevel, std::string_view tag, std::string_view message) {
                // Both views are copied into a string, as they need not outlive the call. The
                // level is dropped.
                lines.push_back(std::string(tag) + ": " + std::string(message));
            });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    // The sink holds `this`, so the object must stay where it was constructed.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

// Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes as
// given.
inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

using Rgba = engine::Color4B;

// A real PNG file written by SDL_image, rows given top to bottom.
inline bool writePng(const std::string& path, int width, int height,
                     const std::vector<Rgba>& pixels) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // RGBA32 means the bytes r, g, b, a in memory on either byte order, which lets the loop below
    // write them one by one.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        // Rows are `pitch` bytes apart, which may be more than width * 4 because of padding.
        auto* row =
            static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            // `pixels` must hold width * height entries. With a width of 3, x = 1 in row 2 is
            // entry 7.
            const Rgba& p = pixels[static_cast<size_t>(y) * width + x];
            row[x * 4 + 0] = p.r;
            row[x * 4 + 1] = p.g;
            row[x * 4 + 2] = p.b;
            row[x * 4 + 3] = p.a;
        }
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// A mono 16-bit PCM WAV file holding a quiet tone.
inline void writeWav(const std::string& path, double seconds, int rate = 22050) {
    // Fractions of a frame are cut off. Half a second at 22050 gives 11025 frames, or 22050 bytes
    // of samples.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<int16_t>(3000.0 * std::sin(i * 2.0 * M_PI * 440.0 / rate));
        // WAV stores samples with the low byte first, whatever the machine's own order.
        data += static_cast<char>(sample & 0xFF);
        data += static_cast<char>((sample >> 8) & 0xFF);
    }
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36, plus the samples.
    std::string wav = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE";
    // In order: chunk size, PCM, one channel, frames per second, bytes per second, bytes per frame
    // and bits per sample.
    wav += "fmt " + u32(16) + u16(1) + u16(1) + u32(static_cast<uint32_t>(rate)) +
           u32(static_cast<uint32_t>(rate) * 2) + u16(2) + u16(16);
    wav += "data" + u32(static_cast<uint32_t>(data.size())) + data;
    writeBytes(path, wav);
}

}  // namespace media_test
