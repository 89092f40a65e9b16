/*
 * Fits a fixed design area into the frame and converts between the two. Either size setter
 * recomputes the one scale that the other methods divide or multiply by, so they always see
 * matching values.
 */
#include "engine/GLView.h"

#include <algorithm>

namespace engine {

void GLView::setFrameSize(Size pixels) {
    frame_ = pixels;
    refit();
}

void GLView::setDesignResolution(Size design) {
    design_ = design;
    refit();
}

void GLView::refit() {
    if (design_.width <= 0.f || design_.height <= 0.f || frame_.width <= 0.f ||
        frame_.height <= 0.f) {
        // Keeps the later divisions by scale_ away from zero until both sizes are set.
        scale_ = 1.f;
        return;
    }
    const float wide = frame_.width / design_.width;
    const float tall = frame_.height / design_.height;
    // A 1000 x 800 design in a 2000 x 1000 frame takes max(2, 1.25) = 2: 1000 x 500 units stay
    // visible, from y = 150.
    scale_ = letterboxed() ? std::min(wide, tall) : std::max(wide, tall);
}

bool GLView::letterboxed() const {
    return frame_.height > frame_.width && design_.width > design_.height;
}

Size GLView::visibleSize() const {
    if (letterboxed()) {
        return design_;
    }
    return {frame_.width / scale_, frame_.height / scale_};
}

Vec2 GLView::visibleOrigin() const {
    const Size visible = visibleSize();
    return {(design_.width - visible.width) / 2.f, (design_.height - visible.height) / 2.f};
}

Rect GLView::viewport() const {
    const float w = design_.width * scale_;
    const float h = design_.height * scale_;
    return {(frame_.width - w) / 2.f, (frame_.height - h) / 2.f, w, h};
}

Vec2 GLView::pixelToDesign(Vec2 pixel) const {
    const Rect port = viewport();
    // Pixel y counts down from the top, design y up from the bottom.
    const float fromBottom = frame_.height - pixel.y;
    return {(pixel.x - port.minX()) / scale_, (fromBottom - port.minY()) / scale_};
}

}  // namespace engine
