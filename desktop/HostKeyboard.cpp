/*
 * Sorts key events into driving and host commands. key() offers each key to KeyboardDriving first;
 * a driving key is reported by name on press and release, and the others act on the press alone.
 * step() then hands the held state to the level. One name table serves both lookups, so a name
 * from nameOf() can be read back by keyNamed().
 */
#include "HostKeyboard.h"

#include <filesystem>

#include "engine/GLView.h"

namespace {

struct NamedKey {
    std::string_view name;
    SDL_Keycode key;
};

// Each key KeyboardDriving accepts needs a row here, or drivingKey() would be given an empty name.
constexpr NamedKey kKeys[] = {
    {"up", SDLK_UP},         {"down", SDLK_DOWN},
    {"left", SDLK_LEFT},     {"right", SDLK_RIGHT},
    {"w", SDLK_w},           {"a", SDLK_a},
    {"s", SDLK_s},           {"d", SDLK_d},
    {"escape", SDLK_ESCAPE}, {"backspace", SDLK_BACKSPACE},
    {"f9", SDLK_F9},         {"f12", SDLK_F12},
};

}  // namespace

std::optional<SDL_Keycode> HostKeyboard::keyNamed(std::string_view name) {
    for (const NamedKey& k : kKeys) {
        if (k.name == name) {
            return k.key;
        }
    }
    return std::nullopt;
}

std::string_view HostKeyboard::nameOf(SDL_Keycode key) {
    for (const NamedKey& k : kKeys) {
        if (k.key == key) {
            return k.name;
        }
    }
    return {};
}

std::string HostKeyboard::keyNames() {
    std::string names;
    for (const NamedKey& k : kKeys) {
        names += (names.empty() ? "" : ", ") + std::string(k.name);
    }
    return names;
}

void HostKeyboard::key(SDL_Keycode key, bool pressed, uint64_t frame, HostEvents& events) {
    if (driving_.keyChanged(key, pressed)) {
        events.drivingKey(nameOf(key), pressed);
        return;
    }
    // Commands ignore the release; otherwise one tap of Escape would go back twice.
    if (!pressed) {
        return;
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            events.back();
            break;
        case SDLK_F12:
            // The frame number makes the file name: F12 at frame 120 gives velmora-120.png.
            events.screenshot((std::filesystem::path(screenshotDir_) /
                               ("velmora-" + std::to_string(frame) + ".png"))
                                  .string());
            break;
        case SDLK_F9:
            events.contextLoss();
            break;
        default:
            break;
    }
}

void HostKeyboard::step(HostEvents&) {
    driving_.step();
}
