#pragma once

#include "engine/Geometry.h"

namespace engine {

// The drawing surface as the game sees it: the frame size in pixels and the design resolution,
// fitted by fill-and-crop (uniform scale by the larger ratio, centred, the overflow cropped).
// A landscape design on a portrait frame is shown whole instead, in a landscape band across the
// frame's middle (uniform scale by the smaller ratio), black above and below: cropped to a
// third of its width it could not be played. The runtime owns the one view.
class GLView {
public:
    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    void setDesignResolution(Size design);
    Size designSize() const { return design_; }
    // Pixels per design unit, the same on both axes.
    float scale() const { return scale_; }
    // The design is shown whole in a band, the frame being portrait and the design landscape.
    bool letterboxed() const;
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Where the design space lands on the surface, in pixels from the bottom-left corner.
    Rect viewport() const;
    // A surface pixel (origin top-left, y down) in design units (y up).
    Vec2 pixelToDesign(Vec2 pixel) const;

private:
    void refit();

    Size frame_{800.f, 480.f};
    Size design_{800.f, 480.f};
    float scale_ = 1.f;
};

}  // namespace engine
