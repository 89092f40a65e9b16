#include "E2eWorld.h"
#include "LevelRoute.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gameplay/CollisionOutlines.h"
#include "gameplay/LoadingScreen.h"
#include "services/clsMain.h"

namespace {

bool holdsOutlines(const engine::Node& map) {
    for (const engine::Node* child : map.children()) {
        if (dynamic_cast<const CollisionOutlines*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

bool showsImage(const engine::Sprite* sprite, const std::string& image) {
    return sprite != nullptr && sprite->isVisibleInTree() && sprite->texture() != nullptr &&
           sprite->texture()->source() == image;
}

}  // namespace

// A clean first drive: three stars, the high-score badge, the record on disk, level 2 open.
TEST_F(E2eWorld, ParkingLevelOneGivesThreeStarsAndOpensLevelTwo) {
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    ASSERT_TRUE(DriveIntoTheLot(game, *level));
    EXPECT_EQ(level->crashCount, 0);
    ASSERT_TRUE(game.framesUntil([&] { return level->scoreCountDone; }, 900));
    game.frames(120);

    EXPECT_EQ(level->starCount, 3);
    EXPECT_TRUE(showsImage(level->resultBadge, "levelComplete_highScore.png"));
    EXPECT_TRUE(level->levelCompletePanel->isVisible());
    int litStars = 0;
    for (engine::Node* star : game.allImages("levelComplete_star.png")) {
        litStars += star->isVisibleInTree() ? 1 : 0;
    }
    EXPECT_EQ(litStars, 3);

    const std::string total = std::to_string(level->scoreTotal);
    StartWithoutScreens();
    EXPECT_EQ(clsMain::GetLevelDataArray("world1day", "1"),
              (std::vector<std::string>{"unlocked", total, "3", "1"}));
    EXPECT_EQ(clsMain::GetLevelDataArray("world1day", "2")[0], "unlocked");
}

// Reversing from the start runs the car into what stands behind it; after the third crash the
// failed panel comes up, and retry opens the same level afresh.
TEST_F(E2eWorld, ThreeCrashesFailTheLevelAndRetryRestartsIt) {
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day");
    ASSERT_NE(level, nullptr);
    for (int crash = 1; crash <= 3; ++crash) {
        ASSERT_TRUE(WaitForTheDrive(game, *level)) << "crash " << crash;
        const engine::Vec2 pedal = level->PedalPosition();
        game.touchDown(1, pedal);
        game.frames(1);
        game.touchMove(1, {pedal.x, pedal.y - 60.f});
        ASSERT_TRUE(game.framesUntil([&] { return level->crashCount == crash; }, 900))
            << "crash " << crash;
        game.touchUp(1, {pedal.x, pedal.y - 60.f});
        game.frames(1);
        ASSERT_TRUE(game.framesUntil([&] { return !level->crashing || level->levelFailed; }, 600));
    }
    EXPECT_TRUE(level->levelFailed);
    ASSERT_TRUE(game.framesUntil([&] { return level->levelFailedPanel->isVisibleInTree(); }, 300));
    EXPECT_FALSE(level->isPlaying);

    ASSERT_TRUE(game.tapImage("retryInLevelFailed.png"));
    // Through the loading screen: the new level may well live where the old one did.
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<LoadingScreen>() != nullptr; }, 30));
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<GamePlay>() != nullptr; }, 120));
    GamePlay* again = game.screen<GamePlay>();
    EXPECT_EQ(again->crashCount, 0);
    EXPECT_FALSE(again->levelFailed);
    EXPECT_EQ(clsMain::GetCurrentLevel(), 1);
}

// By night the view opens on the car, under the light overlay that darkens the edges.
TEST_F(E2eWorld, NightLevelStartsOnTheCarUnderTheOverlay) {
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "night");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(clsMain::GetCurrentDriveIn(), "night");
    game.frames(1);
    EXPECT_EQ(clsMain::GetMapX(), clsMain::GetCarPos().x);
    EXPECT_EQ(clsMain::GetMapY(), clsMain::GetCarPos().y);
    ASSERT_NE(level->nightLight, nullptr);
    const engine::Sprite* car = level->levelObjects[level->carIndex].basic.sprite;
    EXPECT_EQ(level->nightLight->position(), car->position()) << "the light rides on the car";
    EXPECT_TRUE(level->nightLight->isVisibleInTree());
    EXPECT_EQ(level->nightLight->opacity(), 218);
    game.frames(2);
    const engine::Color4B corner = game.pixelAt({5.f, 5.f});
    EXPECT_LT(int(corner.r) + corner.g + corner.b, 120) << "the night darkens the screen's edge";
}

// The back key pauses; resume clears the pause and the opening runs again before the drive.
TEST_F(E2eWorld, BackKeyPausesAndResumeRerunsTheOpening) {
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    EXPECT_TRUE(clsMain::GetIsStartedGame());

    game.backKey();
    game.frames(2);
    EXPECT_TRUE(level->pauseLayer->isVisible());
    EXPECT_FALSE(level->isPlaying);
    EXPECT_FALSE(clsMain::GetIsStartedGame());

    ASSERT_TRUE(game.tapImage("resumeInPause.png"));
    EXPECT_FALSE(level->pauseLayer->isVisible());
    EXPECT_TRUE(level->isPlaying);
    EXPECT_FALSE(clsMain::GetIsStartedGame()) << "the opening runs again";
    EXPECT_TRUE(game.framesUntil([&] { return clsMain::GetIsStartedGame(); }, 600));
}

// Without the host's option the level has no debug view.
TEST_F(E2eWorld, LevelsHaveNoOutlinesUnlessTheHostAsks) {
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day");
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(holdsOutlines(*level->mapNode));
}

// The debug view draws the car's outline in yellow over the level, where the car stands.
TEST_F(E2eWorld, DebugViewDrawsTheOutlinesTheCrashTestUses) {
    GameSession& game = Launch(true);
    GamePlay* level = PlayWorldOneLevel(game, "day");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    ASSERT_TRUE(holdsOutlines(*level->mapNode)) << "the host's option reaches the level";
    game.frames(1);
    const Vector& corner = level->levelObjects[level->carIndex].polygon.points[0];
    const engine::Vec2 world = level->mapNode->convertToWorldSpace(
        {corner.x + clsMain::GetMapX(), corner.y + clsMain::GetMapY()});
    const engine::Color4B drawn = game.pixelAt(world);
    EXPECT_GT(drawn.r, 200);
    EXPECT_GT(drawn.g, 180);
    EXPECT_LT(drawn.b, 110) << "a yellow outline corner on the car";
}
