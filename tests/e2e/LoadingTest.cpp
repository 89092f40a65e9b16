// What is on screen while the game reads its catalogue and builds a level: the splash picture
// gets a frame of its own before the work starts, the loading label the time to be read.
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
    const std::optional<LevelFace> level = PlayWorldOneLevel(game, "day");
    ASSERT_TRUE(level);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    game.tap(GameSession::centreOf(*level->view().part(LevelView::Part::PauseButton)));
    ASSERT_TRUE(game.tapImage("retryInPause.png"));

    // The tap's frame asks for the loading screen; the next one shows it, and it stays while
    // the label is read before the level is built.
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<LoadingScreen>() != nullptr; }, 5));
    LoadingScreen* loading = game.screen<LoadingScreen>();
    const int readFrames = static_cast<int>(LoadingScreen::kShownSeconds * 60.f);
    for (int frame = 0; frame < readFrames; ++frame) {
        EXPECT_NE(game.shownLabel("LOADING 1 - 1 - DAY"), nullptr) << "frame " << frame;
        EXPECT_FALSE(loading->isLevelRequested) << "frame " << frame << " builds nothing";
        game.frames(1);
    }
    EXPECT_TRUE(loading->isLevelRequested);
    game.frames(1);
    EXPECT_TRUE(game.level());
}
