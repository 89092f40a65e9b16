#pragma once

#include <SDL.h>

#include "Platform.h"
#include "engine/GLView.h"

// Where the running level's pedal and wheel are (design units) and whether the level holds
// them; `available` is false outside a level or while it takes no driving input.
struct DrivingControls {
    bool available = false;
    engine::Vec2 pedal;
    engine::Vec2 wheel;
    float wheelGrip = 0.f;  // how far from the wheel's centre a finger takes hold
    bool pedalHeld = false;
    bool wheelHeld = false;
};

// Reads the running level, if any.
DrivingControls currentDrivingControls();

// Keyboard driving for desktop players without a touch screen: Up/Down (W/S) push and pull the
// pedal, Left/Right (A/D) turn the wheel. The keys become fingers on the pedal and the wheel,
// so the level's own touch handling drives the car; letting go of a key lifts its finger and
// the control eases back as it would under a real finger.
class KeyboardDriving {
public:
    static constexpr int kPedalFinger = 900;
    static constexpr int kWheelFinger = 901;

    // True when the key is a driving key (then the host need not look at it further).
    bool keyChanged(SDL_Keycode key, bool pressed);
    // The finger events of the coming frame.
    void step(const DrivingControls& controls, HostEvents& events, const engine::GLView& view);

private:
    void stepPedal(const DrivingControls& controls, HostEvents& events, const engine::GLView& view);
    void stepWheel(const DrivingControls& controls, HostEvents& events, const engine::GLView& view);

    bool up_ = false, down_ = false, left_ = false, right_ = false;
    bool pedalDown_ = false;
    bool wheelDown_ = false;
    engine::Vec2 pedalFinger_;
    engine::Vec2 wheelFinger_;
    float wheelFingerAngle_ = 0.f;  // degrees around the wheel, counter-clockwise from +x
};
