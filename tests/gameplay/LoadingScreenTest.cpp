/*
 * Checks the loading screen from its label text to the level it opens. World, level, drive-in and
 * load key are handed over through the static state of clsMain, so a test sets them before it
 * makes the scene. The director is then stepped one frame at a time, and after a step the running
 * scene and GamePlay::Current() tell whether the label still stands or the level has taken over.
 * The timing tests reset the director for each case, as the case before ends with a level running.
 */
#include <memory>
#include <string>

#include "GameplayWorld.h"
#include "engine/Label.h"
#include "gameplay/LoadingScreen.h"

TEST(LoadingLabel, NamesWorldLevelAndNightOnlyForNight) {
    struct Case {
        int world, level;
        const char* driveIn;
        const char* text;
    };
    // The match with "night" is exact: the capital N in the last row gives DAY.
    const Case cases[] = {
        {3, 12, "night", "LOADING 3 - 12 - NIGHT"},
        {2, 7, "day", "LOADING 2 - 7 - DAY"},
        {1, 1, "", "LOADING 1 - 1 - DAY"},
        {1, 4, "Night", "LOADING 1 - 4 - DAY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadingScreen::LabelText(c.world, c.level, c.driveIn), c.text);
    }
}

using Loading = GameplayWorld;

// The label is drawn first and stays while it is read: the player's way in holds it about
// three quarters of a second, a level opened directly by a run gives it one frame; the level
// is built on the frame after that and shown on the next.
TEST_F(Loading, TheLabelIsDrawnAndReadBeforeTheLevelIsBuilt) {
    struct Case {
        const char* name;
        std::unique_ptr<engine::Scene> (*make)();
        // Frames the label is drawn before the one that builds the level.
        unsigned labelFrames;
    };
    // 45 frames are three quarters of a second at 60 frames a second.
    const Case cases[] = {
        {"the player's way in", &LoadingScreen::scene, 45},
        {"a level opened directly", &LoadingScreen::sceneAtOnce, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLevel("basic.xml", 3, 12);
        clsMain::SetCurrentWorld(3);
        clsMain::SetCurrentLevel(12);
        clsMain::SetCurrentDriveIn("night");
        clsMain::SetLoadKey("GamePlay");
        engine::Director::instance().reset();
        engine::Director::instance().runWithScene(c.make());
        engine::Scene* loading = engine::Director::instance().runningScene();
        ASSERT_EQ(loading->children().size(), 1u);
        auto* screen = dynamic_cast<LoadingScreen*>(loading->children().front());
        ASSERT_NE(screen, nullptr);
        auto* label = dynamic_cast<engine::Label*>(screen->children().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), "LOADING 3 - 12 - NIGHT");
        EXPECT_EQ(label->position(), (engine::Vec2{400.f, 240.f}));

        // Taken as a difference, so the check holds whatever count the director starts from.
        const uint64_t first = engine::Director::instance().frameCount();
        for (unsigned frame = 0; frame < c.labelFrames; ++frame) {
            Frames(1);
            EXPECT_FALSE(screen->isLevelRequested)
                << "frame " << frame << " of the label builds nothing";
            EXPECT_EQ(engine::Director::instance().runningScene(), loading);
        }
        EXPECT_EQ(engine::Director::instance().frameCount() - first, c.labelFrames);
        // Building and showing take a frame each: after 45 label frames, frame 46 requests the
        // level with the label still up, and frame 47 shows it.
        Frames(1);
        EXPECT_TRUE(screen->isLevelRequested);
        EXPECT_EQ(engine::Director::instance().runningScene(), loading);
        Frames(1);
        ASSERT_NE(GamePlay::Current(), nullptr);
        EXPECT_EQ(GamePlay::Current()->levelLabel->string(), "3 : 12 : N");
    }
}

// Retry and next, as the level selection does, hold the label as long as it takes to read.
TEST_F(Loading, RetryAndNextShowTheLabelLongEnoughToRead) {
    // Both files are needed: retry opens level 1 again, next goes on to level 2.
    UseLevel("basic.xml", 1, 1);
    UseLevel("basic.xml", 1, 2);
    for (const char* button : {"retry", "next"}) {
        SCOPED_TRACE(button);
        clsMain::SetCurrentWorld(1);
        clsMain::SetCurrentLevel(1);
        clsMain::SetCurrentDriveIn("day");
        clsMain::SetIsStartedGame(false);
        engine::Director::instance().reset();
        engine::Director::instance().runWithScene(GamePlay::scene());
        Frames(1);
        GamePlay* level = GamePlay::Current();
        ASSERT_NE(level, nullptr);
        std::string(button) == "retry" ? level->RetryPauseTouch(nullptr)
                                       : level->NextLevel(nullptr);
        int labelFrames = 0;
        // Frames in which the old level is still current are not counted as label time. The limit
        // of 200 ends the loop even if the level never goes away.
        for (int frame = 0; frame < 200 && GamePlay::Current() == level; ++frame) {
            Frames(1);
        }
        for (int frame = 0; frame < 200; ++frame) {
            engine::Scene* scene = engine::Director::instance().runningScene();
            if (scene == nullptr || scene->children().empty() ||
                dynamic_cast<LoadingScreen*>(scene->children().front()) == nullptr) {
                break;
            }
            Frames(1);
            ++labelFrames;
        }
        EXPECT_GE(labelFrames, static_cast<int>(LoadingScreen::kShownSeconds * 60.f))
            << "the label was on screen for " << labelFrames << " frames";
        // The two extra frames are the one that requests the level and the one that swaps it in:
        // for 45 label frames, 45 to 47 pass.
        EXPECT_LE(labelFrames, static_cast<int>(LoadingScreen::kShownSeconds * 60.f) + 2);
        // The counting loop also stops at a null or empty scene, so this makes sure that a level
        // followed the label.
        EXPECT_NE(GamePlay::Current(), nullptr);
    }
}

TEST_F(Loading, AnyOtherKeyOpensNothing) {
    clsMain::SetLoadKey("");
    engine::Director::instance().runWithScene(LoadingScreen::scene());
    engine::Scene* loading = engine::Director::instance().runningScene();
    Frames(3);
    // This fails on a change to any other scene, the next check on a level that became current.
    EXPECT_EQ(engine::Director::instance().runningScene(), loading);
    EXPECT_EQ(GamePlay::Current(), nullptr);
}
