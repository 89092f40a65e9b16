// The level loader: any level file either loads (a car, a lot, objects the catalogue knows)
// or shows the level-load message, and a loaded level drives 140 frames, by day or by night.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzWorld.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_world::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz_world::Write(GamePlay::LevelFilePath(1, 1), text);
    GamePlay* level = fuzz_world::Open(1, 1, size % 2 == 1);
    if (level == nullptr) {
        std::abort();
    }
    if (level->levelLoadFailed) {
        if (level->levelLoadError.empty() || !level->levelObjects.empty()) {
            std::abort();
        }
    } else {
        if (level->carIndex < 0 || level->parkIndex < 0 ||
            static_cast<size_t>(level->carIndex) >= level->levelObjects.size() ||
            static_cast<size_t>(level->parkIndex) >= level->levelObjects.size()) {
            std::abort();
        }
        fuzz_world::Drive(*level, 140);
    }
    fuzz_world::Close();
    return 0;
}
