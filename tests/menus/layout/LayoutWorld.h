#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ExpectScreen.h"
#include "ScreenRules.h"
#include "ScreenSkips.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "gameplay/GamePlay.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"
#include "shell/FreshGame.h"

// A landscape frame size a phone or tablet really has.
struct FrameSize {
    int width;
    int height;
    // The glass's diagonal where the test stands for a known phone; 0 for a bare frame size.
    float inches = 0.f;
};

inline std::string SizeName(const FrameSize& size) {
    std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    if (size.inches > 0.f) {
        name += "_" + std::to_string(static_cast<int>(size.inches * 10.f)) + "tenths";
    }
    return name;
}

// The shapes from 4:3 to 21:9 and from 480 x 320 to 3200 x 1440, and a phone held upright,
// which shows the game in a landscape band.
inline const FrameSize kFrameSizes[] = {
    {800, 480}, {854, 480},  {1024, 768},  {1280, 720},  {1920, 1080}, {2400, 1080}, {2560, 1080},
    {480, 320}, {1280, 800}, {2048, 1536}, {3200, 1440}, {1440, 720},  {720, 1280},
};

// Phones whose glass the buttons must suit: a 6-inch 20:9 and a 4.7-inch 16:9.
inline const FrameSize kPhones[] = {{2400, 1080, 6.f}, {1334, 750, 4.7f}};

// The game as the launch sequence leaves it on a screen of a given frame size, fresh for every
// test: the generated content pack, the real settings store on a fresh folder, dummy audio.
// Nothing is drawn; the screens are built and stepped through the director at 1/60 s.
class LayoutGame : protected FreshGame {
protected:
    // Skips the test when the content pack is not built.
    void StartAt(const FrameSize& size) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::filesystem::path pack(VELMORA_CONTENT_DIR);
        if (!std::filesystem::exists(pack / "480" / "levelXMLFiles" / "level1.xml")) {
            GTEST_SKIP() << "the generated content pack is not built";
        }
        char pattern[] = "/tmp/velmora-layout-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        GameRuntimeOptions options;
        options.engine.assetRoot = pack.string();
        options.engine.resourceDirectory = "480";
        options.engine.dataDirectory = dataDir_.string();
        options.engine.audio = true;
        options.engine.frameSize = {static_cast<float>(size.width),
                                    static_cast<float>(size.height)};
        options.engine.logSink = KeepIn(logLines_);
        StartGame(std::move(options));
        ASSERT_TRUE(runtime_->engine().storeOpen());
        // What the introduction loads before the first menu.
        clsMain::SetObjDefn();
        clsMain::SetCurrentWorld(1);
        clsMain::SetCurrentLevel(1);
        clsMain::SetCurrentDriveIn("day");
    }

    void StopLayoutGame() {
        StopGame();
        if (!dataDir_.empty()) {
            std::filesystem::remove_all(dataDir_);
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

    // Opens a level as the loading screen would, on a fresh director, and returns its layer.
    static GamePlay* OpenLevel(int world, int level, const char* driveIn) {
        clsMain::SetCurrentWorld(world);
        clsMain::SetCurrentLevel(level);
        clsMain::SetCurrentDriveIn(driveIn);
        // Leaving a level clears the started flag; the director's reset does not.
        clsMain::SetIsStartedGame(false);
        engine::Director::instance().reset();
        engine::Director::instance().runWithScene(GamePlay::scene());
        return GamePlay::Current();
    }

    std::filesystem::path dataDir_;
    std::vector<std::string> logLines_;
};

// The layout at each frame size of a test's table.
class LayoutWorld : public ::testing::TestWithParam<FrameSize>, protected LayoutGame {
protected:
    void SetUp() override { StartAt(GetParam()); }
    void TearDown() override { StopLayoutGame(); }

    // Checks the running scene and reports every broken rule with the size and the screen.
    void Check(const std::string& screen, ScreenCheck check = {}) {
        const FrameSize size = GetParam();
        if (size.inches > 0.f) {
            // Pixels over millimetres of the diagonal, then design units per pixel.
            const float pixelsPerMm =
                std::hypot(static_cast<float>(size.width), static_cast<float>(size.height)) /
                (size.inches * 25.4f);
            check.unitsPerMm = pixelsPerMm / engine::Director::instance().glView()->scale();
        }
        ExpectRunningScreenFits(SizeName(size) + ", " + screen, std::move(check));
    }
};

inline std::string SizeParamName(const ::testing::TestParamInfo<FrameSize>& info) {
    return SizeName(info.param);
}
