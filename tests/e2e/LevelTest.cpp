/*
 * Plays levels of world 1 from the menus on and checks what the player sees and what is stored.
 * Each test launches a session on its own data folder, taps through to a level with
 * PlayWorldOneLevel and then reads the level through its view, which follows the running state as
 * frames pass. Waits have frame limits, so a step that never comes fails the test instead of
 * hanging it. The steps that later lines build on use ASSERT, because going on without them would
 * dereference an empty face or play a level that is not ready.
 */
#include <optional>

#include "E2eWorld.h"
#include "LevelRoute.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gameplay/CollisionOutlines.h"
#include "gameplay/LoadingScreen.h"
#include "services/clsMain.h"

namespace {

// Looks at the map's direct children only; outlines nested deeper would not be found.
bool holdsOutlines(const engine::Node& map) {
    for (const engine::Node* child : map.children()) {
        if (dynamic_cast<const CollisionOutlines*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

using Part = LevelView::Part;

bool showsImage(const engine::Node* node, const std::string& image) {
    // The cast gives null for a null node as well as for a node that is not a sprite, so callers
    // can pass a part without checking it.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->isVisibleInTree() && sprite->texture() != nullptr &&
           sprite->texture()->source() == image;
}

}  // namespace

// A clean first drive: three stars, the high-score badge, the record on disk, level 2 open.
TEST_F(E2eWorld, ParkingLevelOneGivesThreeStarsAndOpensLevelTwo) {
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day");
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    ASSERT_TRUE(WaitForTheDrive(game, *face));
    ASSERT_TRUE(DriveIntoTheLot(game, *face));
    EXPECT_EQ(level.crashes(), 0);
    // Up to 900 frames, 15 seconds of game time, for the result to be counted; the 120 after it
    // give the panel two more seconds before it is read.
    ASSERT_TRUE(game.framesUntil([&] { return level.resultCounted(); }, 900));
    game.frames(120);

    EXPECT_EQ(level.stars(), 3);
    EXPECT_TRUE(showsImage(level.part(Part::ResultBadge), "levelComplete_highScore.png"));
    EXPECT_TRUE(level.part(Part::CompletePanel)->isVisible());
    int litStars = 0;
    // allImages also returns hidden stars, so only those visible through all their parents are
    // counted as lit.
    for (engine::Node* star : game.allImages("levelComplete_star.png")) {
        litStars += star->isVisibleInTree() ? 1 : 0;
    }
    EXPECT_EQ(litStars, 3);

    // Copied before StartWithoutScreens, which ends the session and with it the level that `level`
    // looks at.
    const std::string total = std::to_string(level.scores().total);
    // Starting the runtime afresh on the same folder makes the checks below read what was saved,
    // not what the ended session held in memory.
    StartWithoutScreens();
    EXPECT_EQ(clsMain::GetLevelDataArray("world1day", "1"),
              (std::vector<std::string>{"unlocked", total, "3", "1"}));
    EXPECT_EQ(clsMain::GetLevelDataArray("world1day", "2")[0], "unlocked");
}

// Reversing from the start runs the car into what stands behind it; after the third crash the
// failed panel comes up, and retry opens the same level afresh.
TEST_F(E2eWorld, ThreeCrashesFailTheLevelAndRetryRestartsIt) {
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day");
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    for (int crash = 1; crash <= 3; ++crash) {
        // After a crash the car has to be handed back to the player before the pedal is pushed
        // again, so each round waits for the drive.
        ASSERT_TRUE(WaitForTheDrive(game, *face)) << "crash " << crash;
        const engine::Vec2 pedal = level.part(Part::Pedal)->position();
        game.touchDown(1, pedal);
        game.frames(1);
        // Pulling the pedal down reverses the car, the opposite of the upward push in
        // DriveIntoTheLot.
        game.touchMove(1, {pedal.x, pedal.y - 60.f});
        ASSERT_TRUE(game.framesUntil([&] { return level.crashes() == crash; }, 900))
            << "crash " << crash;
        // Lifted where the finger last was, so that the next round can begin with a new touch of
        // the same finger.
        game.touchUp(1, {pedal.x, pedal.y - 60.f});
        game.frames(1);
        // The first two crashes end with the drive going on; the third may end in failure instead,
        // so either outcome stops the wait.
        ASSERT_TRUE(game.framesUntil([&] { return !level.crashing() || level.failed(); }, 600));
    }
    EXPECT_TRUE(level.failed());
    ASSERT_TRUE(
        game.framesUntil([&] { return level.part(Part::FailedPanel)->isVisibleInTree(); }, 300));
    EXPECT_FALSE(level.live());

    ASSERT_TRUE(game.tapImage("retryInLevelFailed.png"));
    // Through the loading screen: the new level may well live where the old one did.
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<LoadingScreen>() != nullptr; }, 30));
    ASSERT_TRUE(game.framesUntil([&] { return game.level().has_value(); }, 120));
    // Retry opens a new level, so its state is read through a new view and not through `level`,
    // which was taken from the old one.
    const LevelView again = game.level()->view();
    EXPECT_EQ(again.crashes(), 0);
    EXPECT_FALSE(again.failed());
    EXPECT_EQ(clsMain::GetCurrentLevel(), 1);
}

// By night the view opens on the car, under the light overlay that darkens the edges.
TEST_F(E2eWorld, NightLevelStartsOnTheCarUnderTheOverlay) {
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "night");
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    EXPECT_EQ(clsMain::GetCurrentDriveIn(), "night");
    // One frame is stepped before the map offset and the light are compared with the car.
    game.frames(1);
    EXPECT_EQ(clsMain::GetMapX(), clsMain::GetCarPos().x);
    EXPECT_EQ(clsMain::GetMapY(), clsMain::GetCarPos().y);
    const engine::Node* light = level.part(Part::NightLight);
    ASSERT_NE(light, nullptr);
    const engine::Sprite* car = level.carObject()->basic.sprite;
    EXPECT_EQ(light->position(), car->position()) << "the light rides on the car";
    EXPECT_TRUE(light->isVisibleInTree());
    EXPECT_EQ(light->opacity(), 218);
    game.frames(2);
    // A point 5 units in from the bottom left corner. The three channels are added up, out of at
    // most 765, so a pixel of (40, 40, 39) gives 119 and just passes.
    const engine::Color4B corner = game.pixelAt({5.f, 5.f});
    EXPECT_LT(int(corner.r) + corner.g + corner.b, 120) << "the night darkens the screen's edge";
}

// The back key pauses; resume clears the pause and the opening runs again before the drive.
TEST_F(E2eWorld, BackKeyPausesAndResumeRerunsTheOpening) {
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day");
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    ASSERT_TRUE(WaitForTheDrive(game, *face));
    EXPECT_TRUE(clsMain::GetIsStartedGame());

    game.backKey();
    game.frames(2);
    EXPECT_TRUE(level.part(Part::PauseLayer)->isVisible());
    EXPECT_FALSE(level.live());
    EXPECT_FALSE(clsMain::GetIsStartedGame());

    ASSERT_TRUE(game.tapImage("resumeInPause.png"));
    // tapImage has already stepped two frames, enough for the pause layer to close but not for the
    // opening to finish, so the drive is still not started here.
    EXPECT_FALSE(level.part(Part::PauseLayer)->isVisible());
    EXPECT_TRUE(level.live());
    EXPECT_FALSE(clsMain::GetIsStartedGame()) << "the opening runs again";
    EXPECT_TRUE(game.framesUntil([&] { return clsMain::GetIsStartedGame(); }, 600));
}

// Without the host's option the level has no debug view.
TEST_F(E2eWorld, LevelsHaveNoOutlinesUnlessTheHostAsks) {
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day");
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    // Looked for on the map, the same node on which the next test expects to find them.
    EXPECT_FALSE(holdsOutlines(*level.part(Part::Map)));
}

// The debug view draws the car's outline in yellow over the level, where the car stands.
TEST_F(E2eWorld, DebugViewDrawsTheOutlinesTheCrashTestUses) {
    GameSession& game = Launch(true);
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day");
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    ASSERT_TRUE(WaitForTheDrive(game, *face));
    ASSERT_TRUE(holdsOutlines(*level.part(Part::Map))) << "the host's option reaches the level";
    game.frames(1);
    const Vector& corner = level.carObject()->polygon.points[0];
    // The outline corner gets the map offset added and then goes through the map node's transform,
    // which gives the design point that pixelAt expects.
    const engine::Vec2 world = level.part(Part::Map)->convertToWorldSpace(
        {corner.x + clsMain::GetMapX(), corner.y + clsMain::GetMapY()});
    const engine::Color4B drawn = game.pixelAt(world);
    // Yellow is strong red and green with little blue; the bounds leave room for blending with
    // what lies beneath.
    EXPECT_GT(drawn.r, 200);
    EXPECT_GT(drawn.g, 180);
    EXPECT_LT(drawn.b, 110) << "a yellow outline corner on the car";
}
