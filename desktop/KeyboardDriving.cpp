/*
 * Keeps one held flag per direction and copies all four into the running level's driving input.
 * keyChanged() only records, so a key held before a level starts takes effect at the first step()
 * with one running. The arrow and its letter share a flag.
 */
#include "KeyboardDriving.h"

#include "gameplay/DrivingInput.h"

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

void KeyboardDriving::step() const {
    DrivingInput* input = DrivingInput::Running();
    if (input == nullptr) {
        return;
    }
    using Control = DrivingInput::Control;
    input->Set(Control::Forward, up_);
    input->Set(Control::Back, down_);
    input->Set(Control::Left, left_);
    input->Set(Control::Right, right_);
}
