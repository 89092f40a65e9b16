/*
 * Walks the menus by tapping their pictures, from the main menu to a running level, and checks
 * that the world, drive-in and level held by clsMain match the taps. Each tap follows a successful
 * wait for its screen, since a failed ASSERT ends the test there.
 */
#include "E2eWorld.h"
#include "gameplay/LevelFace.h"
#include "gameplay/LoadingScreen.h"
#include "menus/DriveInSelection.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "menus/WorldSelection.h"
#include "services/clsMain.h"

TEST_F(E2eWorld, MenusLeadToLevelOneByDay) {
    GameSession& game = Launch();
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<MainMenuScreen>() != nullptr; }, 120));
    game.frames(2);
    ASSERT_TRUE(game.tapImage("play.png"));
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<WorldSelection>() != nullptr; }, 120));
    game.frames(60);
    ASSERT_TRUE(game.tapImage("world1Sub.png"));
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<DriveInSelection>() != nullptr; }, 120));
    game.frames(2);
    ASSERT_TRUE(game.tapImage("day.png"));
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<LevelSelection>() != nullptr; }, 120));
    game.frames(60);
    ASSERT_TRUE(game.tapImage("levelObject.png"));
    // The loading label is read first, for three quarters of a second.
    ASSERT_TRUE(game.framesUntil([&] { return game.level().has_value(); }, 60));
    EXPECT_EQ(clsMain::GetCurrentWorld(), 1);
    EXPECT_EQ(clsMain::GetCurrentLevel(), 1);
    EXPECT_EQ(clsMain::GetCurrentDriveIn(), "day");
    const std::optional<LevelFace> level = game.level();
    ASSERT_TRUE(level);
    // An empty load error together with a car object shows that the level was built, not just that
    // its screen came up.
    EXPECT_EQ(level->view().loadError(), "");
    EXPECT_NE(level->view().carObject(), nullptr);
}
