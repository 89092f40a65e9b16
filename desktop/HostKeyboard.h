#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "KeyboardDriving.h"
#include "Platform.h"

// The keys the host understands, pressed in the window or by a script: the driving keys
// go to the level's own pedal and wheel (KeyboardDriving), Escape and Backspace are the
// back key, F12 saves a screenshot into the screenshot folder, F9 throws the GL context away.
class HostKeyboard {
public:
    explicit HostKeyboard(std::string screenshotDir) : screenshotDir_(std::move(screenshotDir)) {}

    void key(SDL_Keycode key, bool pressed, uint64_t frame, HostEvents& events);
    // Hands the held driving keys to the running level before the coming frame.
    void step(HostEvents& events);

    // A script's key name: up, down, left, right, w, a, s, d, escape, backspace, f9, f12.
    static std::optional<SDL_Keycode> keyNamed(std::string_view name);
    // And the other way round; "" for a key a script cannot name.
    static std::string_view nameOf(SDL_Keycode key);
    // Those names, comma-separated, for messages.
    static std::string keyNames();

private:
    KeyboardDriving driving_;
    std::string screenshotDir_;
};
