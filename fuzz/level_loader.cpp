// The level loader: any level file either loads (a car, a lot, objects the catalogue knows)
// or shows the level-load message, and a loaded level drives 140 frames, by day or by night.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzWorld.h"
#include "gameplay/LevelFace.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_world::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz_world::Write(LevelFace::FilePath(1, 1), text);
    const std::optional<LevelFace> level = fuzz_world::Open(1, 1, size % 2 == 1);
    if (!level) {
        std::abort();
    }
    const LevelView view = level->view();
    if (!view.loadError().empty()) {
        if (!view.objects().empty() || view.car() || view.lot()) {
            std::abort();
        }
    } else {
        if (!view.car() || !view.lot()) {
            std::abort();
        }
        fuzz_world::Drive(*level, 140);
    }
    fuzz_world::Close();
    return 0;
}
