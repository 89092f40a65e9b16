/*
 * Translates the keys pressed in the window into the fixed keys the game hears. The bindings are a
 * flat list of pairs, a pressed key and an index into kActions, filled with the defaults by the
 * constructor. read() builds a replacement list and puts it in place only after the whole text has
 * passed; actionKey() searches the list for each lookup. loadKeyBindings() joins these steps for
 * the file in the data folder.
 */
#include "KeyBindings.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// `heard` is the key passed on for the action, whichever key was pressed. SDLK_UNKNOWN fills an
// unused slot in `defaults` and is skipped by the constructor.
struct Action {
    std::string_view name;
    SDL_Keycode heard;
    SDL_Keycode defaults[2];
};

constexpr Action kActions[] = {
    {"forward", SDLK_UP, {SDLK_UP, SDLK_w}},
    {"reverse", SDLK_DOWN, {SDLK_DOWN, SDLK_s}},
    {"left", SDLK_LEFT, {SDLK_LEFT, SDLK_a}},
    {"right", SDLK_RIGHT, {SDLK_RIGHT, SDLK_d}},
    {"back", SDLK_ESCAPE, {SDLK_ESCAPE, SDLK_BACKSPACE}},
    {"screenshot", SDLK_F12, {SDLK_F12, SDLK_UNKNOWN}},
};
constexpr int kActionCount = static_cast<int>(std::size(kActions));

// Stripping \r lets a file with Windows line ends read the same. The result is a view into `text`,
// which has to outlive it.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

int actionNamed(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i) {
        if (kActions[i].name == name) {
            return i;
        }
    }
    return -1;
}

std::string actionNames() {
    std::string names;
    for (const Action& action : kActions) {
        names += (names.empty() ? "" : ", ") + std::string(action.name);
    }
    return names;
}

}  // namespace

KeyBindings::KeyBindings() {
    for (int i = 0; i < kActionCount; ++i) {
        for (const SDL_Keycode key : kActions[i].defaults) {
            if (key != SDLK_UNKNOWN) {
                bindings_.push_back({key, i});
            }
        }
    }
}

// Each return before the last one leaves `bindings_` untouched. For "forward = Up, Q" the new list
// starts with Up and Q for forward; W is dropped because forward was named, and the other actions
// are copied from the current bindings.
std::string KeyBindings::read(std::string_view text) {
    std::vector<Binding> fresh;
    bool named[kActionCount] = {};
    std::istringstream lines{std::string(text)};
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string_view line = trimmed(raw);
        // A # starts a comment only at the front of a line; after a key it would become part of
        // the key's name and fail the lookup.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        // Only the first = splits the line, so "forward = =" can bind the = key itself.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return where + "expected <action> = <key>[, <key>...]";
        }
        const std::string name(trimmed(line.substr(0, equals)));
        const int action = actionNamed(name);
        if (action < 0) {
            return where + "no action '" + name + "' (the actions: " + actionNames() + ")";
        }
        if (named[action]) {
            return where + name + " is bound twice";
        }
        named[action] = true;
        std::string_view keys = line.substr(equals + 1);
        while (true) {
            const size_t comma = keys.find(',');
            const std::string keyName(trimmed(keys.substr(0, comma)));
            const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
            // An empty name ends here too, so a trailing comma is a fault.
            if (key == SDLK_UNKNOWN) {
                return where + "no key '" + keyName + "' (SDL's key names: Up, W, Space, F5...)";
            }
            // The search covers this line's own keys as well: "forward = Up, Up" is refused like a
            // key given to two actions.
            for (const Binding& b : fresh) {
                if (b.pressed == key) {
                    return where + "the key " + keyName + " is already " +
                           std::string(kActions[b.action].name);
                }
            }
            fresh.push_back({key, action});
            if (comma == std::string_view::npos) {
                break;
            }
            keys = keys.substr(comma + 1);
        }
    }
    // The actions the file leaves out keep their keys, unless the file gave a key away.
    for (const Binding& b : bindings_) {
        if (named[b.action]) {
            continue;
        }
        // With "forward = Left" and no line for left, Left would mean both actions. The text is
        // refused, and the message asks for left to be bound too.
        for (const Binding& taken : fresh) {
            if (taken.pressed == b.pressed) {
                return "the key " + std::string(SDL_GetKeyName(b.pressed)) + " is " +
                       std::string(kActions[taken.action].name) + " in the file and " +
                       std::string(kActions[b.action].name) + " by default: bind " +
                       std::string(kActions[b.action].name) + " too";
            }
        }
        fresh.push_back(b);
    }
    bindings_ = std::move(fresh);
    return {};
}

// With the defaults W becomes Up, and Backspace becomes Escape. Once the file rebinds reverse
// without S, S gives SDLK_UNKNOWN.
SDL_Keycode KeyBindings::actionKey(SDL_Keycode pressed) const {
    for (const Binding& b : bindings_) {
        if (b.pressed == pressed) {
            return kActions[b.action].heard;
        }
    }
    // Reached only when no binding has the key, so an action bound to F9 comes first.
    if (pressed == SDLK_F9 || pressed == SDLK_AC_BACK) {
        return pressed;
    }
    return SDLK_UNKNOWN;
}

KeyBindings loadKeyBindings(const std::string& dataDir) {
    KeyBindings bindings;
    const std::filesystem::path file = std::filesystem::path(dataDir) / "keys.conf";
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent and
    // the defaults are used.
    if (!std::filesystem::exists(file, error)) {
        return bindings;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A folder named keys.conf passes the exists() test, so the file type is checked as well.
    if (!std::filesystem::is_regular_file(file, error) || in.bad()) {
        std::cerr << "velmora: cannot read " << file.string() << "; the default keys stay\n";
        return bindings;
    }
    if (const std::string fault = bindings.read(text.str()); !fault.empty()) {
        std::cerr << "velmora: " << file.string() << ": " << fault << "; the default keys stay\n";
    }
    return bindings;
}
