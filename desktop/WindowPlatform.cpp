/*
 * Runs the game in an SDL window: opens the surface, turns SDL events into HostEvents calls and
 * paces the frames. createSurface has to come before the calls that use the window. pollEvents
 * drains SDL's queue through handle, where mouse and fingers become touches, keys pass through
 * bindings_ into keyboard_, and leftover events go to gamepad_. stepsDue measures real time and
 * asks clock_ for the number of fixed steps. The same clock_ is restarted on return from the
 * background, and windowed_ follows the window's place and size while it is not fullscreen.
 */
#include "WindowPlatform.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

WindowPlatform::WindowPlatform(std::string screenshotDir) : keyboard_(std::move(screenshotDir)) {}

// Only stores the wishes; createSurface acts on them, so a call after it does not move the open
// window.
void WindowPlatform::openAt(std::optional<WindowPlacement> placement, bool fullscreen) {
    openAt_ = placement;
    openFullscreen_ = fullscreen;
}

bool WindowPlatform::createSurface(engine::Size pixels) {
    engine::GlSurface::Options options;
    options.pixels = pixels;
    options.shown = true;
    options.resizable = true;
    if (!surface_.open(options)) {
        return false;
    }
    // Only the position is taken from the placement; the size is the one passed in as pixels.
    if (openAt_) {
        SDL_SetWindowPosition(surface_.window(), openAt_->x, openAt_->y);
    }
    // Has to run before the switch to fullscreen, because rememberPlacement ignores a fullscreen
    // window and windowed_ would be left without the opening rectangle.
    rememberPlacement();
    if (openFullscreen_) {
        toggleFullscreen();
    }
    // Vsync where the driver offers it; stepsDue paces the frames either way. A page's frames
    // come from the browser's animation frames already.
    if (!onPage_) {
        SDL_GL_SetSwapInterval(1);
    }
    // Controllers already plugged in arrive as plugged-in events too. Without the subsystem
    // the game still plays by mouse and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log(engine::LogLevel::Info, "HOST",
                    std::string("no game controllers: ") + SDL_GetError());
    }
    return true;
}

bool WindowPlatform::setIcon(const std::string& pngFile) {
    SDL_Surface* icon = IMG_Load(pngFile.c_str());
    if (icon == nullptr) {
        return false;
    }
    // SDL keeps its own copy of the icon, so the loaded surface can be freed right away. The
    // window must already exist.
    SDL_SetWindowIcon(surface_.window(), icon);
    SDL_FreeSurface(icon);
    return true;
}

// The GL context survives a window resize, hence Done. The game hears of the new size through
// SDL's size-changed event, which handle passes on as resized().
Platform::Resize WindowPlatform::resizeSurface(engine::Size pixels) {
    SDL_SetWindowSize(surface_.window(), static_cast<int>(pixels.width),
                      static_cast<int>(pixels.height));
    return Resize::Done;
}

void WindowPlatform::toggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN is one of the bits in SDL_WINDOW_FULLSCREEN_DESKTOP, so this test
    // recognises both kinds of fullscreen.
    const bool full = (SDL_GetWindowFlags(surface_.window()) & SDL_WINDOW_FULLSCREEN) != 0;
    // The desktop's own mode: no mode switch, and the window's size returns with the window.
    if (SDL_SetWindowFullscreen(surface_.window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log(engine::LogLevel::Warning, "HOST",
                    std::string("cannot change to ") + (full ? "a window" : "fullscreen") + ": " +
                        SDL_GetError());
    }
}

void WindowPlatform::rememberPlacement() {
    SDL_Window* window = surface_.window();
    // In fullscreen the window reports the display's rectangle; skipping it leaves the last
    // windowed one in windowed_.
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
        return;
    }
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.width, &windowed_.height);
}

bool WindowPlatform::pollEvents(uint64_t frame, HostEvents& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event, frame, events);
    }
    // Runs after the queue is empty, so the keyboard's step sees all key changes of this frame.
    keyboard_.step(events);
    // A window never runs out of events; its end is reported through quit().
    return true;
}

int WindowPlatform::stepsDue(double step) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // A counter of 0 marks the first frame. There is no earlier frame to measure from, so the call
    // only starts the clock and asks for one step.
    if (lastFrameCounter_ == 0) {
        lastFrameCounter_ = SDL_GetPerformanceCounter();
        clock_.stepsUntil(static_cast<double>(lastFrameCounter_) / frequency);
        return 1;
    }
    const double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) / frequency;
    // Sleeps away what is left of the step when the last frame came back early: with a step of
    // 16.67 ms and 10 ms elapsed, 6.67 is cut to a delay of 6 ms. On a page nothing sleeps.
    if (elapsed < step && !onPage_) {
        SDL_Delay(static_cast<Uint32>((step - elapsed) * 1000.0));
    }
    // Read again after the sleep, so the clock counts the time slept and the next call measures
    // from here.
    lastFrameCounter_ = SDL_GetPerformanceCounter();
    // The game moves in fixed steps whatever the display's rate: a fast display redraws, a slow
    // one runs several steps a frame, and a stall (a dragged window, a debugger) a few at most.
    return clock_.stepsUntil(static_cast<double>(lastFrameCounter_) / frequency);
}

// SDL gives mouse positions in window units, which differ from pixels on a high-density display:
// in a window 800 wide with a drawable of 1600, x 100 becomes 200. The max keeps a window of zero
// size from dividing by zero.
engine::Vec2 WindowPlatform::mousePixel(int x, int y) const {
    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(surface_.window(), &windowW, &windowH);
    const engine::Size drawable = surface_.drawableSize();
    return {static_cast<float>(x) * drawable.width / static_cast<float>(std::max(windowW, 1)),
            static_cast<float>(y) * drawable.height / static_cast<float>(std::max(windowH, 1))};
}

// SDL gives finger positions as fractions of the window, from 0 to 1, so they scale straight to
// pixels.
engine::Vec2 WindowPlatform::fingerPixel(float x, float y) const {
    const engine::Size drawable = surface_.drawableSize();
    return {x * drawable.width, y * drawable.height};
}

// Maps SDL's finger ids to small touch ids. A new finger gets the lowest free id from 1 up, as 0
// belongs to the mouse: with 1 and 3 in use the next is 2. Unless assign is set, an unknown finger
// gives -1.
int WindowPlatform::fingerId(SDL_FingerID finger, bool assign) {
    for (const Finger& f : fingers_) {
        if (f.finger == finger) {
            return f.id;
        }
    }
    if (!assign) {
        return -1;
    }
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const Finger& f) { return f.id == id; })) {
        ++id;
    }
    fingers_.push_back({finger, id});
    return id;
}

void WindowPlatform::releaseFinger(SDL_FingerID finger) {
    std::erase_if(fingers_, [finger](const Finger& f) { return f.finger == finger; });
}

// One change can arrive as several SDL events, such as focus lost and minimised. inBackground_
// lets only the first through, so background() and foreground() strictly alternate.
void WindowPlatform::enterBackground(HostEvents& events) {
    if (!inBackground_) {
        inBackground_ = true;
        events.background();
    }
}

void WindowPlatform::enterForeground(HostEvents& events) {
    if (inBackground_) {
        inBackground_ = false;
        // Time in the background is not game time.
        clock_.restart();
        events.foreground();
    }
}

void WindowPlatform::handle(const SDL_Event& event, uint64_t frame, HostEvents& events) {
    switch (event.type) {
        case SDL_QUIT:
            events.quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events; the finger events already carry them.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                events.touchDown(0, mousePixel(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while a press is held; a mouse has hover moves, a touch does not.
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                events.touchMove(0, mousePixel(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release is passed on only if its press was, so the game gets no touchUp without a
            // touchDown.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                mouseDown_ = false;
                events.touchUp(0, mousePixel(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            events.touchDown(fingerId(event.tfinger.fingerId, true),
                             fingerPixel(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            const int id = fingerId(event.tfinger.fingerId, false);
            // A finger whose touchDown was not reported has no id, and its motion is dropped.
            if (id > 0) {
                events.touchMove(id, fingerPixel(event.tfinger.x, event.tfinger.y));
            }
            break;
        }
        case SDL_FINGERUP: {
            const int id = fingerId(event.tfinger.fingerId, false);
            if (id > 0) {
                events.touchUp(id, fingerPixel(event.tfinger.x, event.tfinger.y));
                // Frees the id for the next finger, after the lift has been reported under it. A
                // finger left in the list would keep its id taken.
                releaseFinger(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYUP:
            keyboard_.key(bindings_.actionKey(event.key.keysym.sym), false, frame, events);
            break;
        case SDL_KEYDOWN:
            // Repeats of a held key are dropped in both branches: holding F11 toggles once, and
            // other keys reach keyboard_ as a single press. F11 presses are not offered to the
            // bindings.
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
                toggleFullscreen();
            } else if (event.key.repeat == 0) {
                keyboard_.key(bindings_.actionKey(event.key.keysym.sym), true, frame, events);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground(events);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground(events);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    enterBackground(events);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    enterForeground(events);
                    break;
                // A window behind another is as good as off the screen: the player looks
                // elsewhere, and the game waits as it does in the background.
                // On a page the canvas loses the focus to any click beside it while the game
                // stays in view; the page being hidden is what takes it away there.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (!onPage_) {
                        enterBackground(events);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!onPage_) {
                        enterForeground(events);
                    }
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    enterBackground(events);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    enterForeground(events);
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    rememberPlacement();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    rememberPlacement();
                    // Asks the surface for its size in pixels, since the event itself carries
                    // window units.
                    events.resized(surface_.drawableSize());
                    break;
                default:
                    break;
            }
            break;
        default:
            // Takes the event types not named above, controller events among them. It is handed
            // the same keyboard_ that the real keys go through.
            gamepad_.handle(event, frame, keyboard_, events);
            break;
    }
}
