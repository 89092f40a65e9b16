#pragma once

#include "engine/Touch.h"

class GamePlay;

// Held driving controls for players without a touch screen, and for drives played by a
// program: the pedal pushed forward or pulled back, the wheel turned left or right. Once a
// frame the level hands them to its own pedal and wheel as a finger would, so the car answers
// exactly as it does under touch; a released control eases back to rest on its own.
class DrivingInput {
public:
    enum class Control { Forward, Back, Left, Right };
    static constexpr int kControlCount = 4;
    // Per frame the finger pushes the pedal this far (design units) and turns the wheel by
    // this many degrees: full pedal in a few frames, full lock in about half a second.
    static constexpr float kPedalStep = 8.f;
    static constexpr float kWheelStepDegrees = 18.f;

    // The running level's controls, or nullptr outside a level: what a host drives.
    static DrivingInput* Running();

    void Set(Control control, bool held);
    bool Held(Control control) const { return held_[static_cast<int>(control)]; }
    void ReleaseAll();
    // The touch is one of this input's own fingers, down on its control.
    bool Grips(int touchId) const;
    // The id is one this input gives its fingers (down or not).
    static bool IsOwnFinger(int touchId);

    // Called by the level's frame update before it reads the controls.
    void Apply(GamePlay& level);

private:
    void ApplyPedal(GamePlay& level);
    void ApplyWheel(GamePlay& level);
    // The one finger of a control, as the list of touches the level takes.
    const engine::TouchList& Finger(const engine::Touch& touch);

    bool held_[kControlCount] = {};
    engine::Touch pedalFinger_;
    engine::Touch wheelFinger_;
    bool pedalDown_ = false;
    bool wheelDown_ = false;
    float wheelFingerAngle_ = 0.f;  // degrees around the wheel, counter-clockwise from +x
    engine::TouchList fingers_;
};
