#pragma once

#include "engine/Geometry.h"

// The visible part of the design space, as the engine's view shows it now: a refit to another
// frame moves it at once.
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
};
