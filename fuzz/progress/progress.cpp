// Stored progress of any content, read by the game's progress functions and shown by the world,
// day-or-night and level selections (every carousel page built), then a level result saved over
// it. Tampered counts must neither overflow a sum nor make a saved result go missing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "menus/DriveInSelection.h"
#include "menus/LevelSelection.h"
#include "menus/WorldSelection.h"
#include "services/clsMain.h"
#include "shell/GameRuntime.h"

namespace {

// The input is cut at NUL bytes into the values of these keys, in this order.
const char* const kKeys[] = {"world1day",        "world1night",      "world2day",
                             "world2night",      "world3day",        "world3night",
                             "isworld2unlocked", "isworld3unlocked", "rateusnow"};

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void setUpOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // No data folder: the values live in memory, as the file adds nothing this target looks at.
    GameRuntimeOptions options;
    options.engine.assetRoot = VELMORA_CONTENT_DIR;
    options.engine.resourceDirectory = "480";
    options.imageScale = ImageScale::DesignUnits;
    options.launch = false;
    // Lives as long as the fuzzing process: every input runs in the one game.
    static auto* game = new GameRuntime(std::move(options));
    static_cast<void>(game);
}

void show(std::unique_ptr<engine::Scene> scene) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.runWithScene(std::move(scene));
    for (int frame = 0; frame < 3; ++frame) {
        director.drawFrame(1.f / 60.f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::SettingsStore::instance().close();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t from = 0;
    for (const char* key : kKeys) {
        const size_t end = std::min(input.find('\0', from), input.size());
        clsMain::SaveData(key, input.substr(from, end - from));
        from = std::min(end + 1, input.size());
    }

    int before[3][2] = {};
    for (int world = 1; world <= 3; ++world) {
        for (int night = 0; night < 2; ++night) {
            const std::string key = "world" + clsMain::ToString(world) + (night ? "night" : "day");
            before[world - 1][night] = clsMain::GetStarCount(key);
            require(before[world - 1][night] >= 0);
            for (int level = 1; level <= 20; ++level) {
                clsMain::GetLevelDataArray(key, clsMain::ToString(level));
            }
        }
    }

    clsMain::SetIsInGamePlay(false);
    show(WorldSelection::scene());
    const int world = 1 + (size > 0 ? data[0] % 3 : 0);
    clsMain::SetCurrentWorld(world);
    show(DriveInSelection::scene());
    const bool night = size > 1 && (data[1] & 1) != 0;
    clsMain::SetCurrentDriveIn(night ? "night" : "day");
    show(LevelSelection::scene());
    engine::Director::instance().reset();

    // A saved result is found again, and it never takes stars away from the key's total.
    const std::string key = "world" + clsMain::ToString(world) + (night ? "night" : "day");
    clsMain::SetLevelDataArray(key, {"unlocked", "100", "2", "5"});
    clsMain::UnlockThisLevel(key, "6");
    const std::vector<std::string> saved = clsMain::GetLevelDataArray(key, "5");
    require(saved.size() >= 4 && saved[3] == "5");
    require(clsMain::GetLevelDataArray(key, "6").size() >= 4);
    require(clsMain::GetStarCount(key) >= before[world - 1][night ? 1 : 0]);
    engine::setLogSink(nullptr);
    return 0;
}
