/*
 * Checks the dark overlay of a night level: how opaque it is for a given level, that a day level
 * has none, and that it stays with the car while driving. The level tests open a real level
 * through the fixture and read its nodes directly.
 */
#include "GameplayWorld.h"
#include "engine/Sprite.h"

TEST(NightOpacity, DarkensFromLevelToLevel) {
    struct Case {
        int level;
        int opacity;
    };
    // These values fit 217 + 1.25 x level with the fraction dropped: level 3 gives 220.75 and
    // expects 220, so rounding to nearest would fail.
    for (const Case c : {Case{1, 218}, Case{3, 220}, Case{10, 229}, Case{19, 240}, Case{20, 242}}) {
        EXPECT_EQ(GamePlay::NightOpacity(c.level), c.opacity) << "level " << c.level;
    }
}

using Night = GameplayWorld;

TEST_F(Night, DayHasNoOverlay) {
    UseLevel("basic.xml", 2, 1);
    GamePlay* level = Open(2, 1, "day");
    ASSERT_NE(level, nullptr);
    UntilStarted();
    EXPECT_EQ(level->nightLight, nullptr);
}

// The overlay sits on the map above the objects and keeps to the car, turned half round.
TEST_F(Night, OverlayFollowsTheCarWithoutWrapping) {
    UseLevel("basic.xml", 2, 10);
    GamePlay* level = Open(2, 10, "night");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->nightLight, nullptr);
    EXPECT_EQ(level->nightLight->parent(), level->mapNode);
    EXPECT_EQ(level->nightLight->zOrder(), 10);
    EXPECT_EQ(level->nightLight->opacity(), 229);
    engine::Sprite* car = Car(*level).basic.sprite;
    EXPECT_EQ(level->nightLight->position(), car->position());
    EXPECT_FLOAT_EQ(level->nightLight->rotation(), 180.f);

    Frames(1);
    // Starting past a full turn exposes any wrapping: 400 degrees must carry on as 400 plus the
    // steering, with the overlay 180 beyond that, not fall back to 40.
    car->setRotation(400.f);
    level->steerAngle = 300.f;
    for (int i = 0; i < 20; ++i) {
        HoldPedal(*level, -30.f);
        Frames(1);
    }
    EXPECT_EQ(level->nightLight->position(), car->position());
    EXPECT_NE(car->rotation(), 400.f);
    EXPECT_GT(car->rotation(), 360.f);
    EXPECT_FLOAT_EQ(level->nightLight->rotation(), car->rotation() + 180.f);
    EXPECT_EQ(level->nightLight->opacity(), 229);
}
