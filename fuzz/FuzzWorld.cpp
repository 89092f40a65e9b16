/*
 * Copies the content pack into a fresh temporary folder and runs a single game on that copy, so
 * fuzzed files never land in the pack itself. Start has to come first, since it sets the paths the
 * file functions use and builds the game. An input then goes through Write, ReloadCatalogue if the
 * catalogue changed, Open, Drive and Close, with the choice of level passed through clsMain's
 * static state.
 */
#include "FuzzWorld.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileRules.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "services/clsMain.h"
#include "shell/GameRuntime.h"

namespace fuzz_world {

namespace {

std::filesystem::path gCopy;
std::filesystem::path gResources;

}  // namespace

void Start() {
    char pattern[] = "/tmp/velmora-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    // mkdtemp has replaced the X's in pattern by now, so this is the real folder name.
    gCopy = pattern;
    std::filesystem::copy(VELMORA_CONTENT_DIR, gCopy, std::filesystem::copy_options::recursive);
    gResources = gCopy / "480";
    GameRuntimeOptions options;
    options.engine.assetRoot = gCopy.string();
    options.engine.resourceDirectory = "480";
    options.engine.dataDirectory = (gCopy / "data").string();
    options.engine.logSink = [](engine::LogLevel, std::string_view, std::string_view) {};
    options.engine.audioObserver = [](const engine::AudioRequest&) {};
    options.imageScale = ImageScale::DesignUnits;
    options.launch = false;
    // Lives as long as the fuzzing process: every input runs in the one game.
    static auto* game = new GameRuntime(std::move(options));
    if (!game->engine().storeOpen()) {
        std::abort();
    }
    ReloadCatalogue();
}

const std::filesystem::path& Resources() {
    return gResources;
}

void Write(const std::string& name, std::string_view bytes) {
    // Truncating keeps the tail of a longer earlier input out of a shorter one.
    std::ofstream out(gResources / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Restore(const std::string& name) {
    const std::string problem =
        engine::copyFileOver((std::filesystem::path(VELMORA_CONTENT_DIR) / "480" / name).string(),
                             (gResources / name).string());
    // Going on would run later inputs against a leftover fuzzed file.
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz world: %s\n", problem.c_str());
        std::abort();
    }
}

void ReloadCatalogue() {
    // Both go together, so no type or id of the previous catalogue outlives the reload.
    clsMain::objectDefns.clear();
    clsMain::objectDefnsIdList.clear();
    clsMain::SetObjDefn();
}

std::optional<LevelFace> Open(int world, int level, bool night) {
    engine::Director::instance().setContentScaleFactor(1.f);
    // The statics still hold what the last input left; they are set before Scene() builds the
    // level.
    clsMain::SetIsInGamePlay(false);
    clsMain::SetIsStartedGame(false);
    clsMain::SetMapX(0.f);
    clsMain::SetMapY(0.f);
    clsMain::SetCurrentWorld(world);
    clsMain::SetCurrentLevel(level);
    clsMain::SetCurrentDriveIn(night ? "night" : "day");
    engine::Director::instance().runWithScene(LevelFace::Scene());
    return LevelFace::Running();
}

void Drive(const LevelFace& level, int frames) {
    for (int i = 0; i < frames; ++i) {
        level.HoldPedal(1.f);
        // Flips every 30 frames: 0 to 29 turn to 360, 30 to 59 to -360.
        level.HoldWheel((i / 30) % 2 == 0 ? 360.f : -360.f);
        engine::Director::instance().drawFrame(1.f / 60.f);
    }
}

void Close() {
    // The scene ends before the frame cache is emptied.
    engine::Director::instance().reset();
    engine::Director::instance().spriteFrames().removeAll();
}

}  // namespace fuzz_world
