#pragma once

#include "engine/Geometry.h"

// The visible part of the design space, asked of the engine once after each fit of the screen
// and cached until the next.
class VisibleRect {
public:
    static engine::Rect getVisibleRect();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    // Drops the cached area, so the next call asks the engine again (a new screen fit).
    static void forget();

private:
    static void lazyInit();
    static engine::Rect s_visibleRect;
};
