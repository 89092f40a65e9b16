/*
 * Exercises the table that turns a pressed key into the key the game hears: its defaults, a text
 * read over them, and the file keys.conf in a data folder. Reading a text gives back its fault, or
 * an empty string when it was taken. Loading from a folder instead gives back a usable table in
 * every case tried here and reports a fault on stderr.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KeyBindings.h"

namespace {

// An action is heard as one fixed key, whichever of its keys is pressed: W as Up, Backspace as
// Escape. F9 and the Android back key pass through as themselves, while Q, which has no use,
// becomes SDLK_UNKNOWN.
TEST(KeyBindings, DefaultsAreTheArrowsWasdEscapeBackspaceAndF12) {
    const KeyBindings keys;
    const struct {
        SDL_Keycode pressed;
        SDL_Keycode heard;
    } cases[] = {
        {SDLK_UP, SDLK_UP},
        {SDLK_w, SDLK_UP},
        {SDLK_s, SDLK_DOWN},
        {SDLK_a, SDLK_LEFT},
        {SDLK_d, SDLK_RIGHT},
        {SDLK_ESCAPE, SDLK_ESCAPE},
        {SDLK_BACKSPACE, SDLK_ESCAPE},
        {SDLK_F12, SDLK_F12},
        {SDLK_F9, SDLK_F9},
        {SDLK_AC_BACK, SDLK_AC_BACK},
        {SDLK_q, SDLK_UNKNOWN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys.actionKey(c.pressed), c.heard) << SDL_GetKeyName(c.pressed);
    }
}

TEST(KeyBindings, AFileRebindsTheActionsItNamesAndLeavesTheRest) {
    KeyBindings keys;
    // The text mixes in a comment, an empty line, a CRLF ending and uneven spaces, none of which
    // may end up in a key's name.
    ASSERT_EQ(keys.read("# my keys\n\nforward = I , Space\r\nleft=J\nscreenshot = F5\n"), "");
    EXPECT_EQ(keys.actionKey(SDLK_i), SDLK_UP);
    EXPECT_EQ(keys.actionKey(SDLK_SPACE), SDLK_UP);
    // Naming an action replaces its whole list of keys, so forward loses both Up and W.
    EXPECT_EQ(keys.actionKey(SDLK_UP), SDLK_UNKNOWN);
    EXPECT_EQ(keys.actionKey(SDLK_w), SDLK_UNKNOWN);
    EXPECT_EQ(keys.actionKey(SDLK_j), SDLK_LEFT);
    EXPECT_EQ(keys.actionKey(SDLK_F5), SDLK_F12);
    EXPECT_EQ(keys.actionKey(SDLK_F12), SDLK_UNKNOWN);
    // Not named in the file: as by default.
    EXPECT_EQ(keys.actionKey(SDLK_d), SDLK_RIGHT);
    EXPECT_EQ(keys.actionKey(SDLK_ESCAPE), SDLK_ESCAPE);
}

TEST(KeyBindings, AFaultyFileIsRefusedWholeNamingItsLine) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"forward Up\n", "line 1: expected <action> = <key>[, <key>...]"},
        {"\njump = Space\n",
         "line 2: no action 'jump' (the actions: forward, reverse, left, right, back, "
         "screenshot)"},
        {"forward = Upp\n", "line 1: no key 'Upp' (SDL's key names: Up, W, Space, F5...)"},
        {"forward = Up,\n", "line 1: no key '' (SDL's key names: Up, W, Space, F5...)"},
        {"forward =\n", "line 1: no key '' (SDL's key names: Up, W, Space, F5...)"},
        {"forward = I\nforward = K\n", "line 2: forward is bound twice"},
        {"forward = I\nleft = I\n", "line 2: the key I is already forward"},
        {"left = W\n", "the key W is left in the file and forward by default: bind forward too"},
    };
    for (const auto& c : cases) {
        KeyBindings keys;
        EXPECT_EQ(keys.read(c.text), c.fault) << c.text;
        // Nothing of a refused file is kept.
        EXPECT_EQ(keys.actionKey(SDLK_w), SDLK_UP) << c.text;
        EXPECT_EQ(keys.actionKey(SDLK_i), SDLK_UNKNOWN) << c.text;
    }
}

TEST(KeyBindings, TheDataFoldersFileIsReadAndABadOneRefusedInOneLine) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("key-bindings-" + std::to_string(reinterpret_cast<uintptr_t>(&dir)));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string folder = dir.string();

    testing::internal::CaptureStderr();
    // No keys.conf exists yet, which is no fault: the defaults apply and nothing is printed.
    EXPECT_EQ(loadKeyBindings(folder).actionKey(SDLK_w), SDLK_UP);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line loads it.
    std::ofstream(dir / "keys.conf") << "forward = I\n";
    EXPECT_EQ(loadKeyBindings(folder).actionKey(SDLK_i), SDLK_UP);

    std::ofstream(dir / "keys.conf") << "forward = I\nforward = K\n";
    testing::internal::CaptureStderr();
    const KeyBindings refused = loadKeyBindings(folder);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "velmora: " + (dir / "keys.conf").string() +
                  ": line 2: forward is bound twice; the default keys stay\n");
    EXPECT_EQ(refused.actionKey(SDLK_w), SDLK_UP);
    EXPECT_EQ(refused.actionKey(SDLK_i), SDLK_UNKNOWN);

    // A folder in the file's place exists but cannot be read as text, and unlike a missing file it
    // has to be reported.
    std::filesystem::remove(dir / "keys.conf");
    std::filesystem::create_directory(dir / "keys.conf");
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadKeyBindings(folder).actionKey(SDLK_w), SDLK_UP);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
