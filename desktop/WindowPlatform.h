#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HostGamepad.h"
#include "HostKeyboard.h"
#include "KeyBindings.h"
#include "Platform.h"
#include "WindowPlacement.h"
#include "engine/FrameClock.h"
#include "engine/GlSurface.h"

// A resizable desktop window. The mouse is finger 0, touch-screen fingers get ids from 1,
// minimising or losing the focus sends the game to the background, F11 toggles fullscreen,
// the other keys work as HostKeyboard says once the player's bindings have named them
// (screenshots into screenshotDir), and game controllers as HostGamepad says.
class WindowPlatform : public Platform {
public:
    explicit WindowPlatform(std::string screenshotDir);

    // In a browser page: the browser paces the frames (stepsDue never waits) and the page's
    // visibility, not the canvas's focus, sends the game to the background. Asked before
    // createSurface.
    void runOnPage() { onPage_ = true; }
    // The page was hidden or shown again, heard of between frames: a hidden page gets no frames.
    void pageShown(bool shown, HostEvents& events) {
        shown ? enterForeground(events) : enterBackground(events);
    }

    // Where the window opens (centred without a placement; its size is createSurface's) and
    // whether fullscreen; asked before createSurface.
    void openAt(std::optional<WindowPlacement> placement, bool fullscreen);
    bool createSurface(engine::Size pixels) override;
    // Shows the PNG as the window's icon; false when it cannot be read.
    bool setIcon(const std::string& pngFile);
    void setKeyBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }
    SDL_Window* window() const { return surface_.window(); }
    engine::Size surfaceSize() const override { return surface_.drawableSize(); }
    bool pollEvents(uint64_t frame, HostEvents& events) override;
    // Waits out the rest of the frame interval (not on a page), then counts the whole steps real
    // time has covered since the last frame (time in the background does not count).
    int stepsDue(double step) override;
    void swap() override { surface_.swap(); }
    bool recreateContext() override { return surface_.recreateContext(); }
    // Asks the window manager for the size; the window's size event then reports it.
    Resize resizeSurface(engine::Size pixels) override;
    void toggleFullscreen();
    // The window's last size and place outside fullscreen, for the next run.
    WindowPlacement placement() const { return windowed_; }

private:
    struct Finger {
        SDL_FingerID finger;
        int id;
    };

    void handle(const SDL_Event& event, uint64_t frame, HostEvents& events);
    engine::Vec2 mousePixel(int x, int y) const;
    engine::Vec2 fingerPixel(float x, float y) const;
    int fingerId(SDL_FingerID finger, bool assign);
    void releaseFinger(SDL_FingerID finger);
    void enterBackground(HostEvents& events);
    void enterForeground(HostEvents& events);
    void rememberPlacement();

    engine::GlSurface surface_;
    HostKeyboard keyboard_;
    KeyBindings bindings_;
    // Opened with the window, after its SDL subsystem; closed before SDL goes.
    HostGamepad gamepad_;
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    std::optional<WindowPlacement> openAt_;
    bool openFullscreen_ = false;
    bool onPage_ = false;
    WindowPlacement windowed_;
    uint64_t lastFrameCounter_ = 0;
    engine::FrameClock clock_;
};
