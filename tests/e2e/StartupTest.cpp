#include "E2eWorld.h"
#include "engine/Director.h"
#include "menus/Introduction.h"
#include "menus/MainMenuScreen.h"

// A first run: the splash for one frame, a one-second fade, then the main menu with its buttons.
TEST_F(E2eWorld, FirstRunReachesTheMainMenu) {
    GameSession& game = Launch();
    game.frames(2);
    EXPECT_NE(game.screen<Introduction>(), nullptr);
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<MainMenuScreen>() != nullptr; }, 120));
    game.frames(2);
    EXPECT_NE(game.shownImage("play.png"), nullptr);
    EXPECT_NE(game.shownImage("background.png"), nullptr);
    const engine::Color4B sky = game.pixelAt({400.f, 240.f});
    EXPECT_GT(int(sky.r) + sky.g + sky.b, 60) << "the menu is drawn, not a black screen";
}

// The main menu's back key ends the program.
TEST_F(E2eWorld, BackKeyOnTheMainMenuEndsTheProgram) {
    GameSession& game = Launch();
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<MainMenuScreen>() != nullptr; }, 120));
    game.backKey();
    game.frames(1);
    EXPECT_TRUE(engine::Director::instance().hasEnded());
}
