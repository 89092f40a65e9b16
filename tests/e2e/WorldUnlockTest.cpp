#include <optional>

#include "E2eWorld.h"
#include "LevelRoute.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "menus/WorldSelection.h"
#include "services/clsMain.h"

// A store where every level of world 1 by day is open. Finishing level 20 opens world 2, and
// the next button takes the player to the world selection on world 2's page.
TEST_F(E2eWorld, FinishingTheLastLevelOfWorldOneOpensWorldTwo) {
    StartWithoutScreens();
    for (int level = 1; level <= 19; ++level) {
        const std::string n = std::to_string(level);
        clsMain::UnlockThisLevel("world1day", n);
        clsMain::SetLevelDataArray("world1day", {"unlocked", "1000", "2", n});
    }
    clsMain::UnlockThisLevel("world1day", "20");

    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day", 20);
    ASSERT_TRUE(face);
    ASSERT_EQ(clsMain::GetCurrentLevel(), 20);
    ASSERT_TRUE(WaitForTheDrive(game, *face));
    GamePlay* level = GamePlay::Current();
    ASSERT_NE(level, nullptr);

    // Set the car down on the bay, still: the frame update's own parking test decides.
    LevelObject& car = level->levelObjects[level->carIndex];
    const LevelObject& lot = level->levelObjects[level->parkIndex];
    car.mapPos = car.mapPos + (lot.basic.sprite->position() - car.basic.sprite->position());
    car.basic.sprite->setRotation(lot.basic.sprite->rotation());
    car.speed = 0.f;
    ASSERT_TRUE(game.framesUntil([&] { return level->levelCompleted; }, 30));
    ASSERT_TRUE(game.framesUntil([&] { return level->scoreCountDone; }, 900));
    game.frames(60);
    EXPECT_EQ(clsMain::GetData("isworld2unlocked"), "y");

    ASSERT_TRUE(game.tapImage("levelComplete_next.png"));
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<WorldSelection>() != nullptr; }, 150));
    game.frames(90);
    WorldSelection* worlds = game.screen<WorldSelection>();
    ASSERT_NE(worlds, nullptr);
    EXPECT_EQ(worlds->carousel().currentPage(), 1);
    EXPECT_NE(game.shownImage("world2Sub.png"), nullptr);
    EXPECT_EQ(game.shownImage("worldLocked.png"), nullptr) << "world 2 shows no lock";
}
