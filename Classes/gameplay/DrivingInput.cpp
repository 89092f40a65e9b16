#include "gameplay/DrivingInput.h"

#include <cmath>

#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"

namespace {

// Finger ids far above any real touch, so they never meet a finger on the screen.
constexpr int kPedalFingerId = 9000;
constexpr int kWheelFingerId = 9001;
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

DrivingInput* DrivingInput::Running() {
    GamePlay* level = GamePlay::Current();
    return level != nullptr ? &level->drivingInput : nullptr;
}

void DrivingInput::Set(Control control, bool held) {
    held_[static_cast<int>(control)] = held;
}

void DrivingInput::ReleaseAll() {
    for (bool& held : held_) {
        held = false;
    }
}

bool DrivingInput::Grips(int touchId) const {
    return (pedalDown_ && touchId == kPedalFingerId) || (wheelDown_ && touchId == kWheelFingerId);
}

bool DrivingInput::IsOwnFinger(int touchId) {
    return touchId == kPedalFingerId || touchId == kWheelFingerId;
}

const engine::TouchList& DrivingInput::Finger(const engine::Touch& touch) {
    // The list keeps its room from frame to frame, so a held control allocates nothing.
    fingers_.assign(1, &touch);
    return fingers_;
}

void DrivingInput::Apply(GamePlay& level) {
    if (level.pedal == nullptr || level.steeringWheel == nullptr) {
        return;
    }
    ApplyPedal(level);
    ApplyWheel(level);
}

void DrivingInput::ApplyPedal(GamePlay& level) {
    const bool forward = Held(Control::Forward);
    const bool wanted = forward != Held(Control::Back);
    const engine::TouchList& fingers = Finger(pedalFinger_);
    if (!wanted) {
        if (pedalDown_) {
            level.onTouchesEnded(fingers);
            pedalDown_ = false;
        }
        return;
    }
    if (!pedalDown_ || !level.pedalHeld) {
        // First press, or the level let go of the pedal: put the finger on the knob anew.
        pedalFinger_.id = kPedalFingerId;
        pedalFinger_.location = pedalFinger_.previousLocation = pedalFinger_.startLocation =
            level.PedalPosition();
        level.onTouchesBegan(fingers);
        pedalDown_ = level.pedalHeld;
        return;
    }
    pedalFinger_.previousLocation = pedalFinger_.location;
    pedalFinger_.location.y += forward ? kPedalStep : -kPedalStep;
    level.onTouchesMoved(fingers);
}

void DrivingInput::ApplyWheel(GamePlay& level) {
    const bool right = Held(Control::Right);
    const bool wanted = right != Held(Control::Left);
    const engine::TouchList& fingers = Finger(wheelFinger_);
    if (!wanted) {
        if (wheelDown_) {
            level.onTouchesEnded(fingers);
            wheelDown_ = false;
        }
        return;
    }
    const engine::Vec2 centre = level.SteeringWheelPosition();
    const engine::Size size = level.steeringWheel->contentSize();
    const float grip = size.width * level.steeringWheel->scaleX() * 0.3f;
    if (!wheelDown_ || !level.steerHeld) {
        // Take hold at the top of the wheel; a first move that goes nowhere makes the level
        // measure the turn from here, not from wherever an earlier finger let go.
        wheelFingerAngle_ = 90.f;
        wheelFinger_.id = kWheelFingerId;
        wheelFinger_.location = wheelFinger_.previousLocation =
            wheelFinger_.startLocation = {centre.x, centre.y + grip};
        level.onTouchesBegan(fingers);
        wheelDown_ = level.steerHeld;
        if (wheelDown_) {
            level.onTouchesMoved(fingers);
        }
        return;
    }
    // Right turns the finger clockwise around the wheel, which is a falling angle with y up.
    wheelFingerAngle_ += right ? -kWheelStepDegrees : kWheelStepDegrees;
    const float a = wheelFingerAngle_ * kDegreesToRadians;
    wheelFinger_.previousLocation = wheelFinger_.location;
    wheelFinger_.location = {centre.x + grip * std::cos(a), centre.y + grip * std::sin(a)};
    level.onTouchesMoved(fingers);
}
