#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventLog.h"
#include "WindowPlatform.h"
#include "support/TestVideo.h"

namespace {

// The real window on SDL's offscreen driver, fed synthetic SDL events.
class WindowPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!startTestVideo() || !platform_.createSurface({800, 480})) {
            GTEST_SKIP() << "no offscreen GLES2 surface: " << SDL_GetError();
        }
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    std::vector<std::string> poll(uint64_t frame = 0) {
        EventLog log;
        platform_.pollEvents(frame, log);
        return log.lines;
    }

    WindowPlatform platform_{"shots"};
};

TEST_F(WindowPlatformTest, MouseIsFingerZeroOnlyWhileTheButtonIsHeld) {
    mouse(SDL_MOUSEMOTION, 5, 5);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 40);
    mouse(SDL_MOUSEBUTTONUP, 50, 60);
    mouse(SDL_MOUSEMOTION, 70, 80);
    // A touch screen's copy of a finger as a mouse is not a second touch.
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 0 10,20", "move 0 30,40", "up 0 50,60"}));
}

TEST_F(WindowPlatformTest, FingersGetSmallIdsAndPixelPositions) {
    finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
    finger(SDL_FINGERMOTION, 1001, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 1001, 0.75f, 0.5f);
    finger(SDL_FINGERMOTION, 1001, 0.1f, 0.1f);  // already lifted
    finger(SDL_FINGERDOWN, 5, 0.f, 0.f);         // takes the freed id
    EXPECT_EQ(poll(), (std::vector<std::string>{"down 1 400,240", "down 2 200,360",
                                                "move 1 600,240", "up 1 600,240", "down 1 0,0"}));
}

TEST_F(WindowPlatformTest, KeysAndWindowChangesBecomeHostEvents) {
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_ESCAPE, 1);  // auto-repeat is not another press
    key(SDLK_F12);
    key(SDLK_F9);
    key(SDLK_a);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_RESTORED);
    // A window behind another waits as a minimised one does.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(poll(42),
              (std::vector<std::string>{"back", "back", "screenshot shots/velmora-42.png",
                                        "contextloss", "key left press", "background", "foreground",
                                        "background", "foreground", "resized 800x480", "quit"}));
}

// F11 takes the window to fullscreen and back; a script's resize asks the window for its size,
// which the window's own size event then reports.
TEST_F(WindowPlatformTest, F11TogglesFullscreenAndAResizeAsksTheWindow) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    key(SDLK_F11);
    EXPECT_TRUE(poll().empty()) << "F11 is the window's own key, not the game's";
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    key(SDLK_F11);
    poll();
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);

    EXPECT_EQ(platform_.resizeSurface({1024, 600}), Platform::Resize::Done);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 600);
}

// The window's clock only ever hands out whole 1/60 s steps: a pause of several steps runs them
// all (a few at most), and time spent minimised runs none.
TEST_F(WindowPlatformTest, RealTimeBecomesWholeFixedSteps) {
    const double step = 1.0 / 60.0;
    EXPECT_EQ(platform_.stepsDue(step), 1);
    SDL_Delay(60);  // three and a half steps, and more on a busy machine
    const int afterPause = platform_.stepsDue(step);
    EXPECT_GE(afterPause, 3);
    EXPECT_LE(afterPause, 4);
    SDL_Delay(1000);
    EXPECT_EQ(platform_.stepsDue(step), 4);

    window(SDL_WINDOWEVENT_MINIMIZED);
    poll();
    SDL_Delay(200);
    window(SDL_WINDOWEVENT_RESTORED);
    poll();
    // The first frame back only notes the time; the pacing wait then covers about one step.
    EXPECT_EQ(platform_.stepsDue(step), 0);
}

// The window shows the icon the pack's generator painted; a file that is no image is refused.
TEST_F(WindowPlatformTest, TheWindowIconComesFromThePack) {
    EXPECT_TRUE(platform_.setIcon(VELMORA_TEST_CONTENT "/icons/128x128/velmora.png"));
    EXPECT_FALSE(platform_.setIcon(VELMORA_TEST_CONTENT "/icons/no-such-icon.png"));
    EXPECT_FALSE(platform_.setIcon(VELMORA_TEST_CONTENT "/480/ObjectXMLFiles"));
}

// A controller's stick and triggers reach the game as the arrow keys, B as the back key.
TEST_F(WindowPlatformTest, AGameControllerDrivesAsTheArrowKeys) {
    const auto axis = [](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        SDL_PushEvent(&e);
    };
    const auto button = [](Uint8 which) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = which;
        SDL_PushEvent(&e);
    };
    axis(SDL_CONTROLLER_AXIS_LEFTY, -20000);  // the stick forward: the pedal pushed
    axis(SDL_CONTROLLER_AXIS_LEFTY, -10000);  // eased a little: still held
    axis(SDL_CONTROLLER_AXIS_LEFTY, -2000);   // near the middle: let go
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);  // straight across: left goes, right comes
    button(SDL_CONTROLLER_BUTTON_B);
    button(SDL_CONTROLLER_BUTTON_A);
    // Start pauses a level only; no level runs here.
    button(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(poll(),
              (std::vector<std::string>{"key up press", "key up release", "key up press",
                                        "key up release", "key down press", "key left press",
                                        "key left release", "key right press", "back"}));
    // Pulled out mid-turn, the controller lets go of what it held.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345;
    SDL_PushEvent(&removed);
    EXPECT_EQ(poll(), (std::vector<std::string>{"key down release", "key right release"}));
}

// The player's bindings name the keys before the game hears them.
TEST_F(WindowPlatformTest, ReboundKeysReachTheGameAsTheirActions) {
    KeyBindings bindings;
    ASSERT_EQ(bindings.read("forward = I\nback = Q\n"), "");
    platform_.setKeyBindings(bindings);
    key(SDLK_i);
    key(SDLK_w);
    key(SDLK_q);
    key(SDLK_ESCAPE);
    EXPECT_EQ(poll(), (std::vector<std::string>{"key up press", "back"}));
}

}  // namespace
