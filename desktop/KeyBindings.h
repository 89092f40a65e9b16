#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

// Which keys of the window do what: forward, reverse, left, right (the pedal and the wheel),
// back (the back key) and screenshot. A pressed key becomes the key its action has by default
// (Up, Down, Left, Right, Escape, F12), so scripts and recordings never depend on them; F9 and
// the keyboard's own back key keep their use. The file, `keys.conf` in the data folder:
//     # a comment
//     forward = Up, W
//     left = Left, Q
// with SDL's key names; an action not in the file keeps its default keys.
class KeyBindings {
public:
    KeyBindings();

    // Reads a bindings file's text over the defaults. On any fault the bindings stay as they
    // were and the answer is "line N: why"; "" when all is read.
    std::string read(std::string_view text);
    // The key the game hears for a key pressed in the window; SDLK_UNKNOWN for one that does
    // nothing.
    SDL_Keycode actionKey(SDL_Keycode pressed) const;

private:
    struct Binding {
        SDL_Keycode pressed;
        int action;
    };
    std::vector<Binding> bindings_;
};

// The bindings of `<dataDir>/keys.conf`, or the defaults when there is none. A file that cannot
// be read or holds a fault is refused with one line on standard error naming it; the defaults
// then stay.
KeyBindings loadKeyBindings(const std::string& dataDir);
