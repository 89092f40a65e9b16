// A whole level of the generated pack played through the engine's input, drawn with GLES2.
#include <SDL.h>

#include <filesystem>

#include "GameplayWorld.h"
#include "engine/GlSurface.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "gameplay/LoadingScreen.h"
#include "support/TestVideo.h"

class ScriptedDrive : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        const std::filesystem::path pack(VELMORA_CONTENT_DIR);
        if (!std::filesystem::exists(pack / "480" / "levelXMLFiles" / "level1.xml")) {
            GTEST_SKIP() << "the generated content pack is not built";
        }
        ASSERT_TRUE(startTestVideo()) << SDL_GetError();
        ASSERT_TRUE(surface_.open({})) << surface_.error();
        GameRuntimeOptions options = Options(pack);
        options.engine.renderer = true;
        Start(std::move(options));
        ASSERT_NE(runtime_->engine().renderer(), nullptr);
        clsMain::SetObjDefn();
        ASSERT_FALSE(clsMain::objectDefns.empty());
    }

    static void Touch(void (engine::InputDispatcher::*phase)(int, engine::Vec2), engine::Vec2 at) {
        (engine::Director::instance().input().*phase)(1, {at.x, 480.f - at.y});
    }

    // Outlives the game: TearDown stops it, its textures and renderer with it, while the
    // surface's GL context still exists.
    engine::GlSurface surface_;
};

// World 1, level 1 by day: the lot lies straight ahead. Push the pedal, let go in time, stop
// inside the bay, and watch the result come in.
TEST_F(ScriptedDrive, FirstLevelFromTheGlideToTheStars) {
    clsMain::SetCurrentWorld(1);
    clsMain::SetCurrentLevel(1);
    clsMain::SetCurrentDriveIn("day");
    clsMain::SetLoadKey("GamePlay");
    engine::Director::instance().runWithScene(LoadingScreen::sceneAtOnce());
    Frames(3);
    GamePlay* level = GamePlay::Current();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->levelLoadFailed) << level->levelLoadError;
    UntilStarted();

    const engine::Vec2 pedal = level->PedalPosition();
    Touch(&engine::InputDispatcher::touchBegan, pedal);
    Frames(1);
    ASSERT_TRUE(level->pedalHeld);
    Touch(&engine::InputDispatcher::touchMoved, {pedal.x, pedal.y + 40.f});
    Frames(1);
    EXPECT_FLOAT_EQ(level->pedal->position().y, level->pedalRestPos.y + level->pedalHalfTravel);

    // The car runs front first towards the lot; the pedal eases back over about a dozen frames.
    const LevelObject& car = level->levelObjects[level->carIndex];
    const LevelObject& lot = level->levelObjects[level->parkIndex];
    int frames = 0;
    while (car.mapPos.x > lot.mapPos.x + 20.f && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 600) << "the car never reached the lot";
    Touch(&engine::InputDispatcher::touchEnded, {pedal.x, pedal.y + 40.f});
    for (frames = 0; frames < 120 && !level->levelCompleted; ++frames) {
        Frames(1);
    }
    ASSERT_TRUE(level->levelCompleted);
    EXPECT_EQ(level->crashCount, 0);
    EXPECT_FALSE(level->isPlaying);

    for (frames = 0; frames < 600 && !level->scoreCountDone; ++frames) {
        Frames(1);
    }
    ASSERT_TRUE(level->scoreCountDone);
    Frames(90);
    EXPECT_TRUE(level->levelCompletePanel->isVisible());
    EXPECT_TRUE(level->resultBadge->isVisible());
    EXPECT_EQ(level->resultBadge->position().x, level->resultBadgeTarget.x);
    EXPECT_GE(level->starCount, 1);
    EXPECT_GT(runtime_->engine().renderer()->lastDrawCalls(), 0);

    // What reached the disk: the record of level 1 and the unlock of level 2.
    const std::string total = std::to_string(level->scoreTotal);
    const std::string stars = std::to_string(level->starCount);
    EXPECT_EQ(level->scoreTotal, level->score1 + level->score2 + level->score3);
    Start();
    EXPECT_EQ(clsMain::GetLevelDataArray("world1day", "1"),
              (std::vector<std::string>{"unlocked", total, stars, "1"}));
    EXPECT_EQ(clsMain::GetLevelDataArray("world1day", "2"),
              (std::vector<std::string>{"unlocked", "0", "0", "2"}));
}
