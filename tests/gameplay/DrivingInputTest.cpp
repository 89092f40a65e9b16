// Held driving controls (keys, or a drive played by a program) move the level's own pedal and
// wheel, frame by frame, as a finger would.
#include "GameplayWorld.h"
#include "engine/Sprite.h"
#include "gameplay/DrivingInput.h"

using Control = DrivingInput::Control;

// Opens a level and runs it until the drive has started, because the controls cannot be taken
// before that. A control set with Hold stays set over the following frames until it is released.
class HeldControls : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        UseLevel("basic.xml", 2, 1);
        level_ = Open(2, 1, "night");
        ASSERT_NE(level_, nullptr);
        UntilStarted();
    }
    void Hold(Control control, bool held) { level_->drivingInput.Set(control, held); }
    float PedalOffset() const { return level_->pedal->position().y - level_->pedalRestPos.y; }

    GamePlay* level_ = nullptr;
};

TEST_F(HeldControls, ForwardAndBackPushAndPullThePedalWithinItsTravel) {
    struct Case {
        Control control;
        float sign;
    };
    // Both directions run on the same level, so the second case relies on the first having eased
    // the pedal back to rest.
    for (const Case c : {Case{Control::Forward, 1.f}, Case{Control::Back, -1.f}}) {
        Hold(c.control, true);
        Frames(1);
        EXPECT_TRUE(level_->pedalHeld) << "the first frame takes hold of the knob";
        EXPECT_EQ(PedalOffset(), 0.f);
        // Taking hold used up the first frame, so the second is the first to move the pedal, by
        // one step.
        Frames(1);
        EXPECT_FLOAT_EQ(PedalOffset(), c.sign * DrivingInput::kPedalStep);
        Frames(30);
        EXPECT_FLOAT_EQ(PedalOffset(), c.sign * level_->pedalHalfTravel);
        const LevelObject& car = level_->levelObjects[level_->carIndex];
        // Negative speed is front first, so the two comparisons must agree: both true for Forward,
        // both false for Back.
        EXPECT_EQ(car.speed<0.f, c.sign> 0.f) << "forward drives the car front first";

        Hold(c.control, false);
        Frames(1);
        EXPECT_FALSE(level_->pedalHeld);
        // Easing keeps four fifths a frame, so a full travel of 30 falls below 3 after 11 frames;
        // 40 leave plenty of room.
        Frames(40);
        EXPECT_EQ(level_->pedal->position(), level_->pedalRestPos) << "eased back to rest";
    }
}

TEST_F(HeldControls, ForwardAndBackTogetherHoldNothing) {
    Hold(Control::Forward, true);
    Hold(Control::Back, true);
    Frames(5);
    EXPECT_FALSE(level_->pedalHeld);
    EXPECT_EQ(level_->pedal->position(), level_->pedalRestPos);
}

TEST_F(HeldControls, LeftAndRightTurnTheWheelBothWays) {
    struct Case {
        Control control;
        float sign;
    };
    for (const Case c : {Case{Control::Right, 1.f}, Case{Control::Left, -1.f}}) {
        Hold(c.control, true);
        Frames(1);
        EXPECT_TRUE(level_->steerHeld);
        EXPECT_EQ(level_->steerAngle, 0.f) << "taking hold turns nothing";
        Frames(2);
        EXPECT_NEAR(level_->steerAngle, c.sign * 2.f * DrivingInput::kWheelStepDegrees, 1e-3f);
        // Enough frames to reach the stop, where further steps must add nothing; hence the exact
        // comparison.
        Frames(60);
        EXPECT_EQ(level_->steerAngle, c.sign * level_->maxSteerAngle) << "a turn and a half";
        Hold(c.control, false);
        Frames(60);
        EXPECT_FALSE(level_->steerHeld);
        EXPECT_EQ(level_->steerAngle, 0.f);
    }
}

// Taken again while it still eases back, the wheel goes on from where it stands: the earlier
// finger's angle is not taken as the start of the new turn.
TEST_F(HeldControls, WheelTakenAgainWhileEasingBackTurnsOnFromWhereItIs) {
    Hold(Control::Right, true);
    Frames(12);
    Hold(Control::Right, false);
    Frames(3);
    const float easing = level_->steerAngle;
    // Makes sure the wheel is still well off the centre; taken again at 0, it would prove nothing
    // about going on from where it stands.
    ASSERT_GT(easing, 20.f);
    ASSERT_FALSE(level_->steerHeld);
    Hold(Control::Left, true);
    Frames(1);
    EXPECT_TRUE(level_->steerHeld);
    // The frame that takes hold neither eases nor turns the wheel; the next one turns it one step
    // left.
    EXPECT_NEAR(level_->steerAngle, easing, 1e-3f);
    Frames(1);
    EXPECT_NEAR(level_->steerAngle, easing - DrivingInput::kWheelStepDegrees, 1e-3f);
}

TEST_F(HeldControls, NothingIsTakenWhileTheLevelIsPaused) {
    // The drive has started and both controls stay held for five frames, so the pause alone keeps
    // them from being taken.
    level_->isPlaying = false;
    Hold(Control::Forward, true);
    Hold(Control::Right, true);
    Frames(5);
    EXPECT_FALSE(level_->pedalHeld);
    EXPECT_FALSE(level_->steerHeld);
}
