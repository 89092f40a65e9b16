#include "services/ScreenShade.h"

#include "engine/RenderQueue.h"
#include "services/VisibleRect.h"

std::unique_ptr<ScreenShade> ScreenShade::create(engine::Color4B colour) {
    auto shade = std::make_unique<ScreenShade>();
    shade->colour_ = colour;
    return shade;
}

void ScreenShade::draw(engine::RenderQueue& queue, const engine::AffineTransform&) const {
    // The visible area is kept between fits, so a steady frame asks nothing of the engine.
    queue.pushColor(VisibleRect::getVisibleRect(), colour_);
}
