/*
 * Turns music and sound off in one run, then starts the built program as a second process on the
 * same data folder and compares its screenshot with the colour seen in the first run. Positions
 * and colours are saved before the first session is dropped, because the second run is driven by a
 * script of coordinates.
 */
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

#include "E2eWorld.h"
#include "menus/MainMenuScreen.h"
#include "menus/Options.h"
#include "services/clsMain.h"

namespace {

// Reads one pixel of a saved picture at a design position, taking one pixel per design unit. A
// picture that cannot be loaded gives all zeros.
engine::Color4B pixelOf(const std::string& png, engine::Vec2 design) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) {
        return {0, 0, 0, 0};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const int x = static_cast<int>(design.x);
    // Design y grows upwards while picture rows count from the top: in a 480-row picture, y 0 is
    // row 479.
    const int y = rgba->h - 1 - static_cast<int>(design.y);
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    const uint8_t* pixel = row + static_cast<ptrdiff_t>(x) * 4;
    const engine::Color4B colour{pixel[0], pixel[1], pixel[2], pixel[3]};
    SDL_FreeSurface(rgba);
    return colour;
}

// Sums the red, green and blue differences and ignores alpha, so the result runs from 0 to 765.
int colourDistance(engine::Color4B a, engine::Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

// Both switches turned off in the settings; then a second run of the program on the same data
// folder opens the settings showing them off, and the store holds them off.
TEST_F(E2eWorld, SwitchesSetInTheSettingsSurviveARestart) {
    GameSession& game = Launch();
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<MainMenuScreen>() != nullptr; }, 120));
    game.frames(2);
    const engine::Vec2 settings =
        GameSession::centreOf(*game.shownImage("settings_button_main.png"));
    ASSERT_TRUE(game.tapImage("settings_button_main.png"));
    ASSERT_TRUE(game.framesUntil([&] { return game.screen<Options>() != nullptr; }, 120));
    game.frames(2);
    // musicoff.png is the picture shown while music is on; tapping it turns music off and brings
    // up musicon.png in its place.
    const engine::Vec2 musicSwitch = GameSession::centreOf(*game.shownImage("musicoff.png"));
    const engine::Color4B whileOn = game.pixelAt(musicSwitch);
    ASSERT_TRUE(game.tapImage("musicoff.png"));
    ASSERT_TRUE(game.tapImage("fxoff.png"));
    game.frames(2);
    ASSERT_NE(game.shownImage("musicon.png"), nullptr);
    const engine::Color4B whileOff = game.pixelAt(musicSwitch);
    ASSERT_GT(colourDistance(whileOn, whileOff), 30) << "the two switch pictures differ";
    game_.reset();

    const std::string script = (dataDir_ / "settings.script").string();
    const std::string shot = (dataDir_ / "settings.png").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(script) << "90 down 0 " << settings.x << " " << settings.y << "\n"
                          << "92 up 0 " << settings.x << " " << settings.y << "\n"
                          << "220 screenshot settings.png\n"
                          << "221 quit\n";
    // The program's own run unloads the GL driver at exit, whose start-up allocations a
    // sanitizer build would then report as leaks; this process checks the same code for leaks.
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '") +
                                VELMORA_PROGRAM + "' --headless --data-dir '" + dataDir_.string() +
                                "' --screenshot-dir '" + dataDir_.string() + "' --script '" +
                                script + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit code means something only after a normal exit, so that is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(colourDistance(pixelOf(shot, musicSwitch), whileOff), 30)
        << "the second run shows music off";

    // The screenshot covers the music switch alone; the store is read here for both.
    StartWithoutScreens();
    EXPECT_FALSE(clsMain::IsMusicOn());
    EXPECT_FALSE(clsMain::IsSoundOn());
}
