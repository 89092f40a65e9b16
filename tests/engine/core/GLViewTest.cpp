#include <gtest/gtest.h>

#include "engine/GLView.h"

using engine::Size;
using engine::Vec2;

namespace {

struct Surface {
    Size frame;
    float scale;
    Size visible;
    Vec2 origin;
};

class ScreenFit : public testing::TestWithParam<Surface> {};

TEST_P(ScreenFit, FillsTheScreenAndCropsTheOverflowEvenly) {
    const Surface& s = GetParam();
    engine::GLView view;
    view.setDesignResolution({800.f, 480.f});
    view.setFrameSize(s.frame);
    EXPECT_FLOAT_EQ(view.scale(), s.scale);
    EXPECT_FLOAT_EQ(view.visibleSize().width, s.visible.width);
    EXPECT_FLOAT_EQ(view.visibleSize().height, s.visible.height);
    EXPECT_FLOAT_EQ(view.visibleOrigin().x, s.origin.x);
    EXPECT_FLOAT_EQ(view.visibleOrigin().y, s.origin.y);

    // The surface's top-left pixel is the visible rect's top-left corner, its bottom-right
    // pixel the opposite corner, and its centre the design centre.
    const Vec2 topLeft = view.pixelToDesign({0.f, 0.f});
    EXPECT_NEAR(topLeft.x, s.origin.x, 1e-3f);
    EXPECT_NEAR(topLeft.y, s.origin.y + s.visible.height, 1e-3f);
    const Vec2 bottomRight = view.pixelToDesign({s.frame.width, s.frame.height});
    EXPECT_NEAR(bottomRight.x, s.origin.x + s.visible.width, 1e-3f);
    EXPECT_NEAR(bottomRight.y, s.origin.y, 1e-3f);
    const Vec2 centre = view.pixelToDesign({s.frame.width / 2.f, s.frame.height / 2.f});
    EXPECT_NEAR(centre.x, 400.f, 1e-3f);
    EXPECT_NEAR(centre.y, 240.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, ScreenFit,
    testing::Values(Surface{{800.f, 480.f}, 1.f, {800.f, 480.f}, {0.f, 0.f}},
                    Surface{{1280.f, 720.f}, 1.6f, {800.f, 450.f}, {0.f, 15.f}},
                    Surface{{1024.f, 768.f}, 1.6f, {640.f, 480.f}, {80.f, 0.f}},
                    Surface{{400.f, 240.f}, 0.5f, {800.f, 480.f}, {0.f, 0.f}},
                    Surface{{2400.f, 1080.f}, 3.f, {800.f, 360.f}, {0.f, 60.f}}));

TEST(ScreenFit, ViewportCentresTheScaledDesignOnTheSurface) {
    engine::GLView view;
    view.setDesignResolution({800.f, 480.f});
    view.setFrameSize({1024.f, 768.f});
    EXPECT_EQ(view.viewport(), engine::Rect(-128.f, 0.f, 1280.f, 768.f));
}

// Held upright, a phone shows the whole design in a band across its middle: 720 x 1280 at 0.9
// pixels a unit is 720 x 432 pixels, 424 black pixels above and below, and a touch in the band
// lands where it is drawn.
TEST(ScreenFit, PortraitFrameShowsTheWholeDesignInALandscapeBand) {
    engine::GLView view;
    view.setDesignResolution({800.f, 480.f});
    view.setFrameSize({720.f, 1280.f});
    EXPECT_TRUE(view.letterboxed());
    EXPECT_FLOAT_EQ(view.scale(), 0.9f);
    EXPECT_EQ(view.visibleSize(), (Size{800.f, 480.f}));
    EXPECT_EQ(view.visibleOrigin(), (Vec2{0.f, 0.f}));
    EXPECT_EQ(view.viewport(), engine::Rect(0.f, 424.f, 720.f, 432.f));
    const Vec2 bandTop = view.pixelToDesign({360.f, 424.f});
    EXPECT_NEAR(bandTop.x, 400.f, 1e-3f);
    EXPECT_NEAR(bandTop.y, 480.f, 1e-3f);

    view.setFrameSize({1280.f, 720.f});
    EXPECT_FALSE(view.letterboxed());
    EXPECT_FLOAT_EQ(view.scale(), 1.6f);
}

}  // namespace
