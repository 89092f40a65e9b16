#include "KeyboardDriving.h"

#include <cmath>

#include "DesignToPixel.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "services/clsMain.h"

namespace {

// Per frame: the pedal reaches full travel in about six frames, the wheel a full lock
// (a turn and a half) in a little over a second.
constexpr float kPedalStep = 8.f;
constexpr float kWheelStepDegrees = 8.f;
constexpr float kPedalFingerReach = 120.f;
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

DrivingControls currentDrivingControls() {
    DrivingControls controls;
    GamePlay* level = GamePlay::Current();
    if (level == nullptr || level->pedal == nullptr || level->steeringWheel == nullptr) {
        return controls;
    }
    controls.available = level->isPlaying && clsMain::GetIsStartedGame();
    controls.pedal = level->PedalPosition();
    controls.wheel = level->SteeringWheelPosition();
    const engine::Size wheel = level->steeringWheel->contentSize();
    controls.wheelGrip = wheel.width * level->steeringWheel->scaleX() * 0.3f;
    controls.pedalHeld = level->pedalHeld;
    controls.wheelHeld = level->steerHeld;
    return controls;
}

bool KeyboardDriving::keyChanged(SDL_Keycode key, bool pressed) {
    switch (key) {
        case SDLK_UP:
        case SDLK_w:
            up_ = pressed;
            return true;
        case SDLK_DOWN:
        case SDLK_s:
            down_ = pressed;
            return true;
        case SDLK_LEFT:
        case SDLK_a:
            left_ = pressed;
            return true;
        case SDLK_RIGHT:
        case SDLK_d:
            right_ = pressed;
            return true;
        default:
            return false;
    }
}

void KeyboardDriving::step(const DrivingControls& controls, HostEvents& events,
                           const engine::GLView& view) {
    stepPedal(controls, events, view);
    stepWheel(controls, events, view);
}

void KeyboardDriving::stepPedal(const DrivingControls& controls, HostEvents& events,
                                const engine::GLView& view) {
    const bool wanted = controls.available && (up_ != down_);
    if (!wanted) {
        if (pedalDown_) {
            events.touchUp(kPedalFinger, designToPixel(view, pedalFinger_));
            pedalDown_ = false;
        }
        return;
    }
    if (!pedalDown_ || !controls.pedalHeld) {
        // First press, or the level let go of the pedal (a crash, a restart): take hold anew.
        if (pedalDown_) {
            events.touchUp(kPedalFinger, designToPixel(view, pedalFinger_));
        }
        pedalFinger_ = controls.pedal;
        events.touchDown(kPedalFinger, designToPixel(view, pedalFinger_));
        pedalDown_ = true;
        return;
    }
    const float step = up_ ? kPedalStep : -kPedalStep;
    const float reached = pedalFinger_.y + step - controls.pedal.y;
    if (std::fabs(reached) <= kPedalFingerReach) {
        pedalFinger_.y += step;
        events.touchMove(kPedalFinger, designToPixel(view, pedalFinger_));
    }
}

void KeyboardDriving::stepWheel(const DrivingControls& controls, HostEvents& events,
                                const engine::GLView& view) {
    const bool wanted = controls.available && (left_ != right_);
    if (!wanted) {
        if (wheelDown_) {
            events.touchUp(kWheelFinger, designToPixel(view, wheelFinger_));
            wheelDown_ = false;
        }
        return;
    }
    if (!wheelDown_ || !controls.wheelHeld) {
        if (wheelDown_) {
            events.touchUp(kWheelFinger, designToPixel(view, wheelFinger_));
        }
        wheelFingerAngle_ = 90.f;
        wheelFinger_ = {controls.wheel.x, controls.wheel.y + controls.wheelGrip};
        events.touchDown(kWheelFinger, designToPixel(view, wheelFinger_));
        wheelDown_ = true;
        return;
    }
    // Right turns the finger clockwise around the wheel, which is a falling angle with y up.
    wheelFingerAngle_ += right_ ? -kWheelStepDegrees : kWheelStepDegrees;
    const float a = wheelFingerAngle_ * kDegreesToRadians;
    wheelFinger_ = {controls.wheel.x + controls.wheelGrip * std::cos(a),
                    controls.wheel.y + controls.wheelGrip * std::sin(a)};
    events.touchMove(kWheelFinger, designToPixel(view, wheelFinger_));
}
