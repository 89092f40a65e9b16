#pragma once

#include <SDL.h>

// Keyboard driving for desktop players without a touch screen: Up/Down (W/S) push and pull the
// pedal, Left/Right (A/D) turn the wheel. The held keys go to the running level's own driving
// input, which moves its pedal and wheel as a finger would; letting go of a key lets the
// control ease back as it would under a real finger.
class KeyboardDriving {
public:
    // True when the key is a driving key (then the host need not look at it further).
    bool keyChanged(SDL_Keycode key, bool pressed);
    // Hands the held keys to the running level, if one runs; called once before each frame.
    void step() const;

private:
    bool up_ = false, down_ = false, left_ = false, right_ = false;
};
