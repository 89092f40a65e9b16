#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

// What a platform reports to the host between frames. Touch positions are surface pixels with
// the origin at the top-left corner.
class HostEvents {
public:
    virtual ~HostEvents() = default;
    virtual void touchDown(int id, engine::Vec2 pixel) = 0;
    virtual void touchMove(int id, engine::Vec2 pixel) = 0;
    virtual void touchUp(int id, engine::Vec2 pixel) = 0;
    virtual void touchCancel(int id, engine::Vec2 pixel) = 0;
    virtual void back() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // The frame about to be drawn goes to this PNG file.
    virtual void screenshot(const std::string& path) = 0;
    virtual void contextLoss() = 0;
    // The frame about to be drawn is the last one.
    virtual void quit() = 0;
    // The surface has, or is to have, this many pixels: a window its user resized, or a
    // script's resize event.
    virtual void resized(engine::Size pixels) = 0;
    // A driving key (its script name: "up", "a", ...) went down or up; the level's controls
    // have it already. Only a recording needs to hear of it.
    virtual void drivingKey(std::string_view, bool) {}
};

// The machine the game runs on: a drawing surface with a current GLES2 context, a source of
// input and lifecycle events, and a clock. The desktop window and the headless runner fill it.
class Platform {
public:
    virtual ~Platform() = default;
    // A surface of this many pixels with a current GLES2 context; false (logged) on failure.
    virtual bool createSurface(engine::Size pixels) = 0;
    virtual engine::Size surfaceSize() const = 0;
    // Reports the events due before frame `frame` is drawn; false once no more will come.
    virtual bool pollEvents(uint64_t frame, HostEvents& events) = 0;
    // Whole fixed steps of `step` seconds the coming frame advances the game by (0: draw the
    // same state again).
    virtual int stepsDue(double step) = 0;
    virtual void swap() = 0;
    // Destroys the GL context and makes a fresh one current on the same surface.
    virtual bool recreateContext() = 0;

    enum class Resize {
        Done,
        // The surface was made anew at the size, with a fresh GL context: the game's GL state
        // must be restored on it.
        NewContext,
        Failed,
    };
    // Gives the surface this many pixels (a script's resize event).
    virtual Resize resizeSurface(engine::Size pixels) = 0;
};
