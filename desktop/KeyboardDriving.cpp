#include "KeyboardDriving.h"

#include "gameplay/GamePlay.h"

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
    GamePlay* level = GamePlay::Current();
    if (level == nullptr) {
        return;
    }
    using Control = DrivingInput::Control;
    level->drivingInput.Set(Control::Forward, up_);
    level->drivingInput.Set(Control::Back, down_);
    level->drivingInput.Set(Control::Left, left_);
    level->drivingInput.Set(Control::Right, right_);
}
