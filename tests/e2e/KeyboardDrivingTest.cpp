#include "KeyboardDriving.h"

#include "E2eWorld.h"
#include "LevelRoute.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Sprite.h"

class KeyboardDrivingTest : public E2eWorld {
protected:
    void Drive(int frames) {
        for (int i = 0; i < frames; ++i) {
            keys_.step();
            game_->frames(1);
        }
    }

    KeyboardDriving keys_;
};

TEST_F(KeyboardDrivingTest, ArrowsDriveTheLevelsOwnPedalAndWheel) {
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    const LevelObject& car = level->levelObjects[level->carIndex];
    const float startX = car.mapPos.x;

    ASSERT_TRUE(keys_.keyChanged(SDLK_UP, true));
    ASSERT_TRUE(keys_.keyChanged(SDLK_d, true));
    Drive(20);
    EXPECT_TRUE(level->pedalHeld);
    EXPECT_TRUE(level->steerHeld) << "both keys held work together";
    EXPECT_EQ(level->pedal->position().y, level->pedalRestPos.y + level->pedalHalfTravel);
    EXPECT_GT(level->steerAngle, 100.f) << "right turns the wheel clockwise";
    EXPECT_NE(car.mapPos.x, startX) << "the car drives";

    keys_.keyChanged(SDLK_UP, false);
    keys_.keyChanged(SDLK_d, false);
    Drive(60);
    EXPECT_FALSE(level->pedalHeld);
    EXPECT_FALSE(level->steerHeld);
    EXPECT_EQ(level->pedal->position(), level->pedalRestPos) << "the pedal eases back to rest";
    EXPECT_EQ(level->steerAngle, 0.f) << "the wheel eases back to its centre";

    keys_.keyChanged(SDLK_LEFT, true);
    keys_.keyChanged(SDLK_DOWN, true);
    Drive(10);
    EXPECT_LT(level->steerAngle, 0.f);
    EXPECT_LT(level->pedal->position().y, level->pedalRestPos.y) << "down pulls the pedal";
}

TEST_F(KeyboardDrivingTest, OtherKeysAreNotDrivingKeys) {
    KeyboardDriving keys;
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_F12, SDLK_SPACE, SDLK_q}) {
        EXPECT_FALSE(keys.keyChanged(key, true)) << key;
    }
}
