#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "HostKeyboard.h"
#include "Platform.h"

// Game controllers, plugged in before the start or while the game runs, drive as the keyboard
// does: the left stick up or the right trigger pushes the pedal, the stick down or the left
// trigger pulls it, the stick left and right turns the wheel; letting go eases the control
// back as a lifted finger would. B is the back key; Start pauses a running level.
class HostGamepad {
public:
    HostGamepad() = default;
    ~HostGamepad();
    HostGamepad(const HostGamepad&) = delete;
    HostGamepad& operator=(const HostGamepad&) = delete;

    // Takes a controller event (false for any other): its driving goes through `keyboard` as
    // the arrow keys, so a recording holds it as keys.
    bool handle(const SDL_Event& event, uint64_t frame, HostKeyboard& keyboard, HostEvents& events);

private:
    void drive(uint64_t frame, HostKeyboard& keyboard, HostEvents& events);

    std::vector<SDL_GameController*> controllers_;
    int stickX_ = 0, stickY_ = 0, leftTrigger_ = 0, rightTrigger_ = 0;
    // As last handed on: up, down, left, right.
    bool held_[4] = {};
};
