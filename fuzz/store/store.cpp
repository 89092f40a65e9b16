// Whatever bytes lie in the settings file, opening the store neither crashes nor hangs, a value
// written afterwards reads back, a store that opened on its file keeps that value across a
// reopen, and a file moved aside as damaged is kept exactly as it was found.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

const char* const kGameKeys[] = {
    "world1day",        "world1night",      "world2day", "world2night", "world3day", "world3night",
    "isworld2unlocked", "isworld3unlocked", "rateusnow", "sound",       "music"};

// A fresh folder for the whole run, removed when the fuzzer exits.
struct RunFolder {
    fs::path path;
    RunFolder() {
        // Every commit of the store is synced; in a memory-backed folder that costs nothing, and
        // the fuzzer runs thirty times as many inputs.
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "velmora-fuzz-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& folder() {
    static const RunFolder run;
    return run.path;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    const fs::path dir = folder() / "data";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    const std::string file = engine::SettingsStore::fileIn(dir.string());
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }

    engine::SettingsStore& store = engine::SettingsStore::instance();
    const bool inFile = store.open(dir.string());
    require(inFile == store.isOpen());
    for (const char* key : kGameKeys) {
        store.getString(key, "absent");
    }
    store.setString("world1day", "unlocked,10,1,1");
    require(store.update("count", "0", [](const std::string& current) { return current + "1"; }));
    require(store.getString("world1day") == "unlocked,10,1,1");
    require(store.flush() == inFile);
    store.close();

    if (fs::exists(file + ".corrupt-1")) {
        require(bytesOf(file + ".corrupt-1") == input);
    }
    if (inFile) {
        require(store.open(dir.string()));
        require(store.getString("world1day") == "unlocked,10,1,1");
        store.close();
    }
    engine::setLogSink(nullptr);
    return 0;
}
