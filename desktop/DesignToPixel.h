#pragma once

#include "engine/GLView.h"

// The surface pixel (origin top-left, y down) that the view maps to `design`: the inverse of
// GLView::pixelToDesign, taken from the view itself so both directions always agree.
inline engine::Vec2 designToPixel(const engine::GLView& view, engine::Vec2 design) {
    const engine::Vec2 origin = view.pixelToDesign({0.f, 0.f});
    const engine::Vec2 alongX = view.pixelToDesign({1.f, 0.f}) - origin;
    const engine::Vec2 alongY = view.pixelToDesign({0.f, 1.f}) - origin;
    const float det = alongX.x * alongY.y - alongY.x * alongX.y;
    if (det == 0.f) {
        return {};
    }
    const engine::Vec2 d = design - origin;
    return {(d.x * alongY.y - alongY.x * d.y) / det, (alongX.x * d.y - d.x * alongX.y) / det};
}
