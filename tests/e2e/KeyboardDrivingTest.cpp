/*
 * Checks that key presses reach the level's own pedal and wheel. Key changes go into a
 * KeyboardDriving, whose step runs before each game frame, and the effect is read back through the
 * level's view.
 */
#include "KeyboardDriving.h"

#include <optional>

#include "E2eWorld.h"
#include "LevelRoute.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Sprite.h"

class KeyboardDrivingTest : public E2eWorld {
protected:
    void Drive(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Stepped before the frame, so that frame already sees the controls where the keys put
            // them.
            keys_.step();
            game_->frames(1);
        }
    }

    KeyboardDriving keys_;
};

TEST_F(KeyboardDrivingTest, ArrowsDriveTheLevelsOwnPedalAndWheel) {
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day");
    ASSERT_TRUE(face);
    ASSERT_TRUE(WaitForTheDrive(game, *face));
    const LevelView level = face->view();
    // A reference to the live car, so `mapPos` follows the drive; `startX` is a copy and keeps the
    // starting place to compare with.
    const LevelObject& car = *level.carObject();
    const float startX = car.mapPos.x;

    ASSERT_TRUE(keys_.keyChanged(SDLK_UP, true));
    ASSERT_TRUE(keys_.keyChanged(SDLK_d, true));
    Drive(20);
    EXPECT_TRUE(level.pedalHeld());
    EXPECT_TRUE(level.wheelHeld()) << "both keys held work together";
    EXPECT_FLOAT_EQ(level.pedalShare(), 1.f) << "up pushes the pedal all the way";
    EXPECT_GT(level.wheelDegrees(), 100.f) << "right turns the wheel clockwise";
    EXPECT_NE(car.mapPos.x, startX) << "the car drives";

    keys_.keyChanged(SDLK_UP, false);
    keys_.keyChanged(SDLK_d, false);
    // At 1/60 s a frame this is one second, long enough for both controls to come to rest at
    // exactly 0.
    Drive(60);
    EXPECT_FALSE(level.pedalHeld());
    EXPECT_FALSE(level.wheelHeld());
    EXPECT_EQ(level.pedalShare(), 0.f) << "the pedal eases back to rest";
    EXPECT_EQ(level.wheelDegrees(), 0.f) << "the wheel eases back to its centre";

    keys_.keyChanged(SDLK_LEFT, true);
    keys_.keyChanged(SDLK_DOWN, true);
    Drive(10);
    EXPECT_LT(level.wheelDegrees(), 0.f);
    EXPECT_LT(level.pedalShare(), 0.f) << "down pulls the pedal";
}

TEST_F(KeyboardDrivingTest, OtherKeysAreNotDrivingKeys) {
    // No level is launched here: the return value alone tells whether a key was taken.
    KeyboardDriving keys;
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_F12, SDLK_SPACE, SDLK_q}) {
        EXPECT_FALSE(keys.keyChanged(key, true)) << key;
    }
}
