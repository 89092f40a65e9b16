/*
 * Turns SDL game controller events into arrow key presses and releases for HostKeyboard. An axis
 * event stores its newest value, then drive() works out which of four directions are on and passes
 * on those that differ from the last ones sent. Every opened controller writes to the same axis
 * values, so the latest event counts, whichever device it came from.
 */
#include "HostGamepad.h"

#include <algorithm>

#include "gameplay/DrivingInput.h"

namespace {

// A control goes on past 40 % of the stick's or trigger's travel and off below 25 %, so a stick
// resting near the edge does not flicker the pedal.
constexpr int kOn = 13000;
constexpr int kOff = 8000;

// The threshold depends on the present state: an amount of 10000 keeps a held control on but does
// not switch a released one on. Both comparisons are strict, so exactly 13000 does not switch on
// and exactly 8000 lets go.
bool past(bool held, int amount) {
    return amount > (held ? kOff : kOn);
}

}  // namespace

HostGamepad::~HostGamepad() {
    for (SDL_GameController* controller : controllers_) {
        SDL_GameControllerClose(controller);
    }
}

bool HostGamepad::handle(const SDL_Event& event, uint64_t frame, HostKeyboard& keyboard,
                         HostEvents& events) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, while in the removal event it is an
            // instance id. A controller that fails to open is not stored, so the list holds no
            // null handles.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                controllers_.push_back(controller);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Instance ids stay with a device while it is connected, so the stored handles are
            // matched by id and not by their place in the list.
            const auto gone = std::find_if(
                controllers_.begin(), controllers_.end(), [&event](SDL_GameController* c) {
                    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) ==
                           event.cdevice.which;
                });
            if (gone != controllers_.end()) {
                SDL_GameControllerClose(*gone);
                controllers_.erase(gone);
            }
            // A controller pulled out mid-turn lets go of everything it held.
            stickX_ = stickY_ = leftTrigger_ = rightTrigger_ = 0;
            // With the axes at zero, past() is false for every direction, so drive() sends a
            // release for each arrow key still held.
            drive(frame, keyboard, events);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    stickX_ = event.caxis.value;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    stickY_ = event.caxis.value;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    leftTrigger_ = event.caxis.value;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    rightTrigger_ = event.caxis.value;
                    break;
                default:
                    // The remaining axes, such as the right stick, are taken but move nothing.
                    return true;
            }
            drive(frame, keyboard, events);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            // In a level the back key is its pause; elsewhere Start has nothing to pause.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                (event.cbutton.button == SDL_CONTROLLER_BUTTON_START &&
                 DrivingInput::Running() != nullptr)) {
                events.back();
            }
            return true;
        case SDL_CONTROLLERBUTTONUP:
            return true;
        default:
            return false;
    }
}

// SDL's Y axis grows downwards, so pushing the stick up gives negative values and is tested as
// -stickY_. At -20000 Up is pressed, at -9000 it stays held, at -7000 it is released. Stick and
// trigger share one held state: the pedal key goes up only when neither is past the lower
// threshold.
void HostGamepad::drive(uint64_t frame, HostKeyboard& keyboard, HostEvents& events) {
    const bool wanted[4] = {
        past(held_[0], -stickY_) || past(held_[0], rightTrigger_),
        past(held_[1], stickY_) || past(held_[1], leftTrigger_),
        past(held_[2], -stickX_),
        past(held_[3], stickX_),
    };
    // The order has to match `wanted` and `held_`: up, down, left, right.
    constexpr SDL_Keycode kKeys[4] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
    for (int i = 0; i < 4; ++i) {
        if (wanted[i] != held_[i]) {
            held_[i] = wanted[i];
            keyboard.key(kKeys[i], wanted[i], frame, events);
        }
    }
}
