#include "FuzzWorld.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileRules.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "services/clsMain.h"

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
    gCopy = pattern;
    std::filesystem::copy(VELMORA_CONTENT_DIR, gCopy, std::filesystem::copy_options::recursive);
    gResources = gCopy / "480";
    std::filesystem::create_directories(gCopy / "data");
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::FileUtils::instance().setAssetRoot(gCopy.string());
    engine::FileUtils::instance().setResourceDirectory("480");
    if (!engine::SettingsStore::instance().open((gCopy / "data").string())) {
        std::abort();
    }
    engine::AudioEngine::instance().setObserver([](const engine::AudioRequest&) {});
    engine::GLView& view = engine::GLView::shared();
    view.setFrameSize({800.f, 480.f});
    view.setDesignResolution({800.f, 480.f});
    clsMain::SetCurrentScaleWidth(1.f);
    clsMain::SetCurrentScaleHeight(1.f);
    ReloadCatalogue();
}

const std::filesystem::path& Resources() {
    return gResources;
}

void Write(const std::string& name, std::string_view bytes) {
    std::ofstream out(gResources / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Restore(const std::string& name) {
    const std::string problem =
        engine::copyFileOver((std::filesystem::path(VELMORA_CONTENT_DIR) / "480" / name).string(),
                             (gResources / name).string());
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz world: %s\n", problem.c_str());
        std::abort();
    }
}

void ReloadCatalogue() {
    clsMain::objectDefns.clear();
    clsMain::objectDefnsIdList.clear();
    clsMain::SetObjDefn();
}

std::optional<LevelFace> Open(int world, int level, bool night) {
    engine::Director::instance().setGLView(&engine::GLView::shared());
    engine::Director::instance().setContentScaleFactor(1.f);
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
        level.HoldWheel((i / 30) % 2 == 0 ? 360.f : -360.f);
        engine::Director::instance().drawFrame(1.f / 60.f);
    }
}

void Close() {
    engine::Director::instance().reset();
    engine::SpriteFrameCache::instance().removeAll();
}

}  // namespace fuzz_world
