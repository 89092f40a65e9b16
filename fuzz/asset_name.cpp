// Asset names: whatever name the content or a script asks for, the file the game would open
// lies inside the resource folder, links followed. The folder holds a link out of it, a link
// to a device, a link loop, a FIFO and a folder, besides two plain files.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/AssetFiles.h"
#include "engine/FileRules.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

std::filesystem::path gRoot;

void MakeFolder() {
    char pattern[] = "/tmp/velmora-fuzz-names-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    gRoot = std::filesystem::path(pattern) / "assets";
    const auto res = gRoot / "480";
    std::filesystem::create_directories(res / "levelTexture" / "folder.png");
    std::filesystem::create_directories(gRoot.parent_path() / "outside");
    for (const auto& file : {res / "a.png", res / "levelTexture" / "b.png",
                             gRoot.parent_path() / "outside" / "secret.png"}) {
        FILE* out = std::fopen(file.c_str(), "wb");
        std::fputs("x", out);
        std::fclose(out);
    }
    std::filesystem::create_symlink(gRoot.parent_path() / "outside", res / "out");
    std::filesystem::create_symlink("../../outside/secret.png", res / "levelTexture" / "up.png");
    std::filesystem::create_symlink("/dev/zero", res / "zero.png");
    std::filesystem::create_symlink("loop.png", res / "loop.png");
    std::filesystem::create_symlink("b.png", res / "levelTexture" / "inside.png");
    ::mkfifo((res / "fifo.png").c_str(), 0600);
    engine::FileUtils::instance().setAssetRoot(gRoot.string());
    engine::FileUtils::instance().setResourceDirectory("480");
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const engine::FileUtils& files = engine::FileUtils::instance();
    const std::string root = files.resourceRoot();
    const std::string path = files.fullPathFor(name);
    if (!path.empty()) {
        if (path.compare(0, root.size() + 1, root + "/") != 0 ||
            engine::resolvesOutside(root, path)) {
            std::abort();
        }
        // Every part of the name under the root is a plain name: no "", "." or "..".
        const std::string rest = path.substr(root.size() + 1);
        size_t start = 0;
        while (start <= rest.size()) {
            const size_t end = std::min(rest.find('/', start), rest.size());
            const std::string_view part(rest.data() + start, end - start);
            if (part.empty() || part == "." || part == "..") {
                std::abort();
            }
            start = end + 1;
        }
    }
    // Reading never blocks or runs away, and gives bytes only for a file inside the folder.
    const std::optional<std::string> bytes = files.readAll(name);
    if (bytes && (path.empty() || *bytes != "x")) {
        std::abort();
    }
    if (files.exists(name) != bytes.has_value()) {
        std::abort();
    }
    return 0;
}
