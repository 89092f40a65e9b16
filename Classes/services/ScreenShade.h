#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Node.h"

// A veil of one colour over the whole visible area, wherever the node hangs and however its
// parents are moved or scaled: it darkens everything drawn before it, at every screen shape.
// It shows while it and its parents are shown.
class ScreenShade : public engine::Node {
public:
    static std::unique_ptr<ScreenShade> create(engine::Color4B colour);

    void draw(engine::RenderQueue& queue,
              const engine::AffineTransform& nodeToWorld) const override;

private:
    engine::Color4B colour_;
};
