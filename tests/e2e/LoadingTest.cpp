// What is on screen while the game reads its catalogue and builds a level: the splash picture
// and the loading label get a frame of their own before the work starts.
#include "E2eWorld.h"
#include "LevelRoute.h"
#include "engine/Menu.h"
#include "gameplay/LoadingScreen.h"
#include "menus/Introduction.h"
#include "services/clsMain.h"

TEST_F(E2eWorld, TheSplashIsDrawnBeforeTheCatalogueIsRead) {
    GameSession& game = Launch();
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<Introduction>() != nullptr; }, 10));
    Introduction* intro = game.screen<Introduction>();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->isGameInitialized);
    EXPECT_TRUE(clsMain::objectDefns.empty()) << "the splash's first frame reads nothing";
    game.frames(1);
    EXPECT_TRUE(intro->isGameInitialized);
    EXPECT_FALSE(clsMain::objectDefns.empty());
}

TEST_F(E2eWorld, TheLoadingLabelIsDrawnBeforeTheLevelIsBuilt) {
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    game.tap(GameSession::centreOf(*level->pauseButton));
    ASSERT_TRUE(game.tapImage("retryInPause.png"));

    // The tap's frame asks for the loading screen; the next one shows it, and only the one
    // after that builds the level.
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<LoadingScreen>() != nullptr; }, 5));
    LoadingScreen* loading = game.screen<LoadingScreen>();
    EXPECT_NE(game.shownLabel("LOADING 1 - 1 - DAY"), nullptr);
    EXPECT_FALSE(loading->isLevelRequested) << "the label's first frame builds nothing";
    game.frames(1);
    EXPECT_TRUE(loading->isLevelRequested);
    game.frames(1);
    EXPECT_NE(game.screen<GamePlay>(), nullptr);
}
