#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ScreenRules.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

// A landscape frame size a phone or tablet really has.
struct FrameSize {
    int width;
    int height;
};

inline std::string SizeName(const FrameSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The shapes from 4:3 to 21:9 and from 480 x 320 to 3200 x 1440.
inline const FrameSize kFrameSizes[] = {
    {800, 480},   {854, 480}, {1024, 768}, {1280, 720},  {1920, 1080}, {2400, 1080},
    {2560, 1080}, {480, 320}, {1280, 800}, {2048, 1536}, {3200, 1440}, {1440, 720},
};

// The game as the launch sequence leaves it on a screen of the test's frame size: the
// generated content pack, the real settings store on a fresh folder, dummy audio. Nothing is
// drawn; the screens are built and stepped through the director at 1/60 s. The visible area is
// cached for the life of a process, so each frame size runs in a process of its own (CTest runs
// every test that way).
class LayoutWorld : public ::testing::TestWithParam<FrameSize> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::filesystem::path pack(VELMORA_CONTENT_DIR);
        if (!std::filesystem::exists(pack / "480" / "levelXMLFiles" / "level1.xml")) {
            GTEST_SKIP() << "the generated content pack is not built";
        }
        const FrameSize size = GetParam();
        const float width = static_cast<float>(size.width);
        const float height = static_cast<float>(size.height);
        engine::GLView& view = engine::GLView::shared();
        view.setFrameSize({width, height});
        view.setDesignResolution({800.f, 480.f});
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setGLView(&view);
        const engine::Rect engineView{view.visibleOrigin().x, view.visibleOrigin().y,
                                      view.visibleSize().width, view.visibleSize().height};
        if (!(VisibleRect::getVisibleRect() == engineView)) {
            GTEST_SKIP() << "the visible area of another frame size is cached in this process; "
                            "run one frame size per process";
        }
        const float scaleW = width / 800.f;
        const float scaleH = height / 480.f;
        director.setContentScaleFactor(scaleH);
        clsMain::SetScreenSize({width, height});
        clsMain::SetScreenWidth(width);
        clsMain::SetScreenHeight(height);
        clsMain::SetCurrentScaleWidth(scaleW);
        clsMain::SetCurrentScaleHeight(scaleH);
        engine::Label::setFallbackFont(clsMain::GetFontName());

        char pattern[] = "/tmp/velmora-layout-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        engine::FileUtils::instance().setAssetRoot(pack.string());
        engine::FileUtils::instance().setResourceDirectory("480");
        ASSERT_TRUE(engine::SettingsStore::instance().open(dataDir_.string()));
        engine::AudioEngine::instance().open();
        engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
        clsMain::objectDefns.clear();
        clsMain::objectDefnsIdList.clear();
        clsMain::SetObjDefn();
        clsMain::SetCurrentWorld(1);
        clsMain::SetCurrentLevel(1);
        clsMain::SetCurrentDriveIn("day");
        clsMain::SetLoadKey("");
        clsMain::SetIsInGamePlay(false);
        clsMain::SetIsStartedGame(false);
    }

    void TearDown() override {
        engine::Director::instance().reset();
        engine::AudioEngine::instance().close();
        engine::SettingsStore::instance().close();
        engine::TextureCache::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::setLogSink(nullptr);
        if (!dataDir_.empty()) {
            std::filesystem::remove_all(dataDir_);
        }
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::instance().drawFrame(1.f / 60.f);
        }
    }

    // Drops whatever ran before, then builds the scene (its callbacks are scheduled as it is
    // built) and shows it for its first frame.
    template <class MakeScene>
    static void Show(MakeScene make) {
        engine::Director::instance().reset();
        engine::Director::instance().runWithScene(make());
        Frames(1);
    }

    template <class T>
    static T* Running() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (scene == nullptr || scene->children().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(scene->children().front());
    }

    // Checks the running scene and reports every broken rule with the size and the screen.
    void Check(const std::string& screen, ScreenCheck check = {}) {
        check.root = engine::Director::instance().runningScene();
        ASSERT_NE(check.root, nullptr) << screen;
        check.visible = VisibleRect::getVisibleRect();
        for (const std::string& fault : CheckScreen(check)) {
            ADD_FAILURE() << SizeName(GetParam()) << ", " << screen << ": " << fault;
        }
    }

    std::filesystem::path dataDir_;
};

inline std::string SizeParamName(const ::testing::TestParamInfo<FrameSize>& info) {
    return SizeName(info.param);
}
