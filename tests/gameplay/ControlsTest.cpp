/*
 * Drives the pedal and steering wheel of an open level, first by calling the level's own handlers
 * with chosen movements, then with touches sent through the engine's input dispatcher. The checks
 * follow a finger's movement to the control's position, and from there to the car's speed and turn
 * rate in UpdateControls. They also cover the way back: release eases a control to rest over
 * several frames, a crash puts it there at once. Pedal offsets are measured from pedalRestPos, and
 * the wheel sprite stands at 270 degrees when steerAngle is 0.
 */
#include <cmath>
#include <numbers>

#include "GameplayWorld.h"
#include "engine/Sprite.h"

namespace {

// Where a finger stands `radius` from the wheel's centre at `degrees` around it (clockwise).
engine::Vec2 AroundWheel(const GamePlay& level, float degrees, float radius = 40.f) {
    // With y pointing up, 0 degrees is left of the centre, 90 above it, 180 to the right and 270
    // below.
    const double a = -degrees * std::numbers::pi / 180.0;
    const engine::Vec2 c = level.steeringWheel->position();
    return {static_cast<float>(c.x - radius * std::cos(a)),
            static_cast<float>(c.y - radius * std::sin(a))};
}

// Puts the finger at `from` around the wheel, then moves it to `to`.
void TurnFinger(GamePlay& level, float from, float to) {
    // The call without movement must take the finger's angle and turn nothing. Otherwise the angle
    // left by an earlier turn would count: after a turn ending at 350, one from 90 to 120 would
    // not give 30.
    level.HandleSteerRotation(AroundWheel(level, from), {0.f, 0.f});
    level.HandleSteerRotation(AroundWheel(level, to), {1.f, 1.f});
}

// Touches count y down from the top, the level counts it up from the bottom: design y 100 becomes
// 380 on the 480 high screen.
engine::Vec2 Pixel(engine::Vec2 design) {
    return {design.x, 480.f - design.y};
}

}  // namespace

// Named apart from the game's controls screen (class Controls): one name, one class.
class DrivingControls : public GameplayWorld {
protected:
    // A failed assertion here makes gtest skip the test body, so the tests can use level_ without
    // checking it.
    void SetUp() override {
        GameplayWorld::SetUp();
        UseLevel("basic.xml", 2, 1);
        level_ = Open(2, 1, "night");
        ASSERT_NE(level_, nullptr);
    }
    GamePlay* level_ = nullptr;
};

TEST_F(DrivingControls, PedalFollowsTheFingerWithinItsTravel) {
    struct Case {
        float movement, offset;
    };
    // The travel is 30 each way: 100 stops at 30 and 10 stays 10. Infinite movement stops at the
    // ends too, and NaN must leave the pedal at rest instead of spoiling its position.
    for (const Case c : {Case{100.f, 30.f}, Case{-100.f, -30.f}, Case{10.f, 10.f}, Case{30.f, 30.f},
                         Case{INFINITY, 30.f}, Case{-INFINITY, -30.f}, Case{NAN, 0.f}}) {
        // Movement adds to where the pedal stands, so each case starts from rest.
        level_->pedal->setPosition(level_->pedalRestPos);
        level_->HandleAccelerator({0.f, 0.f}, {5.f, c.movement});
        EXPECT_FLOAT_EQ(level_->pedal->position().y, level_->pedalRestPos.y + c.offset);
        EXPECT_FLOAT_EQ(level_->pedal->position().x, level_->pedalRestPos.x);
    }
}

TEST_F(DrivingControls, ReleasedPedalEasesBackAndSnapsToRest) {
    const float rest = level_->pedalRestPos.y;
    level_->pedal->setPosition(level_->pedalRestPos.x, rest + 50.f);
    // Each step keeps four fifths of the offset: 50, 40, 32, 25.6. After 3.44 the next would be
    // 2.75, but the pedal goes exactly to rest, which ends the easing.
    const float expected[] = {40.f,      32.f,     25.6f,    20.48f,    16.384f,   13.1072f,
                              10.48576f, 8.38861f, 6.71089f, 5.368709f, 4.294967f, 3.435974f};
    for (float offset : expected) {
        level_->RollAccel();
        EXPECT_NEAR(level_->pedal->position().y - rest, offset, 1e-3f);
    }
    level_->RollAccel();
    EXPECT_EQ(level_->pedal->position(), level_->pedalRestPos);
}

TEST_F(DrivingControls, WheelTurnFollowsTheFingerAcross360) {
    struct Case {
        float from, to, turn;
    };
    // The turn is the short way round: 350 to 10 is -340 as a plain difference and counts as 20,
    // and 310 to 50 is -260 and counts as 100.
    const Case cases[] = {
        {350.f, 10.f, 20.f},   {10.f, 350.f, -20.f}, {90.f, 120.f, 30.f},
        {200.f, 170.f, -30.f}, {310.f, 50.f, 100.f},
    };
    for (const Case& c : cases) {
        level_->steerAngle = 0.f;
        TurnFinger(*level_, c.from, c.to);
        EXPECT_NEAR(level_->steerAngle, c.turn, 1e-3f) << c.from << " -> " << c.to;
        EXPECT_NEAR(level_->steeringWheel->rotation(), 270.f + c.turn, 1e-3f);
        EXPECT_NEAR(level_->steerTouchAngle, c.to, 1e-3f);
    }
}

TEST_F(DrivingControls, WheelStopsATurnAndAHalfEachWay) {
    for (const float direction : {1.f, -1.f}) {
        level_->steerAngle = 0.f;
        // 25 turns of 40 degrees ask for 1000, well past the stop at 540. The start alternates
        // between 160 and 200 (the other way round for the second direction), which keeps the
        // finger near the right of the wheel.
        for (int i = 0; i < 25; ++i) {
            const float from = 180.f + direction * (i % 2 == 0 ? -20.f : 20.f);
            TurnFinger(*level_, from, from + direction * 40.f);
        }
        EXPECT_FLOAT_EQ(level_->steerAngle, direction * 540.f);
        EXPECT_FLOAT_EQ(level_->steeringWheel->rotation(), 270.f + direction * 540.f);
    }
}

TEST_F(DrivingControls, ReleasedWheelEasesBackToTheCentre) {
    // Each step keeps 82 hundredths of the angle: 100, 82, 67.24.
    level_->steerAngle = 100.f;
    level_->steerTouchAngle = 45.f;
    level_->RollSteering();
    EXPECT_FLOAT_EQ(level_->steerAngle, 82.f);
    EXPECT_FLOAT_EQ(level_->steeringWheel->rotation(), 352.f);
    level_->RollSteering();
    EXPECT_FLOAT_EQ(level_->steerAngle, 67.24f);
    int frames = 2;
    // The limit of 100 frames makes a wheel that never settles fail the test instead of hanging
    // it. An angle that is not yet 0 must be at least 3 degrees, so the last step jumps to the
    // centre.
    while (level_->steerAngle != 0.f && frames < 100) {
        EXPECT_GE(std::abs(static_cast<int>(level_->steerAngle)), 3);
        level_->RollSteering();
        ++frames;
    }
    EXPECT_FLOAT_EQ(level_->steerAngle, 0.f);
    // -1000 lies outside the angles a finger can have, so the old 45 is gone.
    EXPECT_FLOAT_EQ(level_->steerTouchAngle, -1000.f);
    EXPECT_FLOAT_EQ(level_->steeringWheel->rotation(), 270.f);
}

TEST_F(DrivingControls, PedalAsksForSpeedOnlyAwayFromRest) {
    const float dt = 1.f / 60.f;
    level_->pedal->setPosition(level_->pedalRestPos);
    EXPECT_EQ(level_->CalculatePedalVelocity(dt), 0.f);
    level_->pedal->setPosition(level_->pedalRestPos.x, level_->pedalRestPos.y + 30.f);
    // The frame time adds a sixtieth, 3.047 to about 3.098; the tolerance of 0.01 is small enough
    // to notice if that part were lost.
    EXPECT_NEAR(level_->CalculatePedalVelocity(dt), 3.047f * (1.f + dt), 0.01f);

    level_->steerAngle = 540.f;
    clsMain::SetIsStartedGame(true);
    level_->UpdateControls(dt);
    LevelObject& car = Car(*level_);
    // Speed has the opposite sign to the pedal: pushed forward, the car's speed is negative.
    EXPECT_FLOAT_EQ(car.speed, -level_->pedalVelocity);
    EXPECT_FLOAT_EQ(car.turnRate, -0.759075f);
}

// Before the drive starts (and in the opening run again after the back key) the car stands,
// whatever the controls show.
TEST_F(DrivingControls, TheCarStandsUntilTheDriveStarts) {
    clsMain::SetIsStartedGame(false);
    // The same pedal and wheel positions give speed and turn once the drive has started, so the
    // flag alone makes the difference here.
    level_->pedal->setPosition(level_->pedalRestPos.x, level_->pedalRestPos.y + 30.f);
    level_->steerAngle = 540.f;
    level_->UpdateControls(1.f / 60.f);
    EXPECT_EQ(Car(*level_).speed, 0.f);
    EXPECT_EQ(Car(*level_).turnRate, 0.f);
}

TEST_F(DrivingControls, CrashHoldsBothControlsAtRest) {
    level_->crashing = true;
    Car(*level_).speed = 0.f;
    level_->pedal->setPosition(level_->pedalRestPos.x, level_->pedalRestPos.y + 25.f);
    level_->steeringWheel->setRotation(400.f);
    // One call must put both controls at rest; easing would still leave the pedal 20 away from it.
    level_->UpdateControls(1.f / 60.f);
    EXPECT_EQ(level_->pedal->position(), level_->pedalRestPos);
    EXPECT_FLOAT_EQ(level_->steeringWheel->rotation(), 270.f);
    EXPECT_EQ(Car(*level_).speed, 0.f);
}

// Real touches through the engine's input: by night the drive starts on the first frame.
TEST_F(DrivingControls, FingersGrabOnlyTheControlTheyLandOn) {
    engine::InputDispatcher& input = engine::Director::instance().input();
    // Both places are taken before anything moves, so the later offsets count from rest.
    const engine::Vec2 pedalAt = level_->pedal->position();
    const engine::Vec2 wheelAt = AroundWheel(*level_, 90.f);

    // Before the start nothing is grabbed, and the finger keeps grabbing nothing.
    input.touchBegan(1, Pixel(pedalAt));
    Frames(1);
    ASSERT_TRUE(clsMain::GetIsStartedGame());
    EXPECT_FALSE(level_->pedalHeld);
    input.touchMoved(1, Pixel({pedalAt.x, pedalAt.y + 20.f}));
    Frames(1);
    EXPECT_FALSE(level_->pedalHeld);
    input.touchEnded(1, Pixel({pedalAt.x, pedalAt.y + 20.f}));

    // A finger on the left half beside the pedal does not take it when it slides over.
    input.touchBegan(2, Pixel({pedalAt.x + 200.f, pedalAt.y}));
    input.touchMoved(2, Pixel(pedalAt));
    input.touchMoved(2, Pixel({pedalAt.x, pedalAt.y + 20.f}));
    Frames(1);
    EXPECT_FALSE(level_->pedalHeld);
    EXPECT_EQ(level_->pedal->position(), level_->pedalRestPos);
    input.touchEnded(2, Pixel(pedalAt));

    // Pedal and wheel fingers act together; a third finger elsewhere changes nothing.
    input.touchBegan(3, Pixel(pedalAt));
    input.touchBegan(4, Pixel(wheelAt));
    input.touchBegan(5, Pixel({400.f, 300.f}));
    Frames(1);
    EXPECT_TRUE(level_->pedalHeld);
    EXPECT_TRUE(level_->steerHeld);
    EXPECT_EQ(level_->pedalTouchId, 3);
    EXPECT_EQ(level_->steerTouchId, 4);
    // The wheel's first movement only takes the finger's angle; the second turns it.
    input.touchMoved(3, Pixel({pedalAt.x, pedalAt.y + 12.f}));
    // From 90 to 100 the wheel stays at 0; the next move, 100 to 130, gives the 30 checked below.
    input.touchMoved(4, Pixel(AroundWheel(*level_, 100.f)));
    input.touchMoved(5, Pixel({420.f, 260.f}));
    Frames(1);
    EXPECT_FLOAT_EQ(level_->steerAngle, 0.f);
    input.touchMoved(4, Pixel(AroundWheel(*level_, 130.f)));
    Frames(1);
    EXPECT_FLOAT_EQ(level_->pedal->position().y, level_->pedalRestPos.y + 12.f);
    EXPECT_NEAR(level_->steerAngle, 30.f, 0.5f);
    EXPECT_LT(Car(*level_).speed, 0.f);

    // Lifting finger 3 frees the pedal and sets its id to -1, while finger 4 keeps the wheel.
    input.touchEnded(3, Pixel({pedalAt.x, pedalAt.y + 12.f}));
    Frames(1);
    EXPECT_FALSE(level_->pedalHeld);
    EXPECT_EQ(level_->pedalTouchId, -1);
    EXPECT_TRUE(level_->steerHeld);
}
