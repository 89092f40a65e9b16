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
                                        "contextloss", "key a press", "background", "foreground",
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

}  // namespace
