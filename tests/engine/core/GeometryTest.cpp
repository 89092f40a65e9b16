/*
 * Checks affine transforms on points and rectangles against results worked out by hand. Three
 * small helpers build the translation, scale and quarter turn that the tests chain with concat,
 * invert, and apply to points or boxes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Geometry.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

AffineTransform translate(float x, float y) {
    return {1.f, 0.f, 0.f, 1.f, x, y};
}
AffineTransform scale(float sx, float sy) {
    return {sx, 0.f, 0.f, sy, 0.f, 0.f};
}
// Maps (x, y) to (-y, x), so +x turns to +y.
AffineTransform rotateCcw90() {
    return {0.f, 1.f, -1.f, 0.f, 0.f, 0.f};
}

TEST(AffineTransform, ConcatAppliesTheInnerTransformFirst) {
    // (1, 1) is scaled to (2, 3), then moved to (12, 3); the other order moves it to (11, 1) first
    // and ends at (22, 3).
    const Vec2 p = translate(10.f, 0.f).concat(scale(2.f, 3.f)).apply({1.f, 1.f});
    EXPECT_FLOAT_EQ(p.x, 12.f);
    EXPECT_FLOAT_EQ(p.y, 3.f);
    const Vec2 q = scale(2.f, 3.f).concat(translate(10.f, 0.f)).apply({1.f, 1.f});
    EXPECT_FLOAT_EQ(q.x, 22.f);
    EXPECT_FLOAT_EQ(q.y, 3.f);
}

TEST(AffineTransform, InverseUndoesTheTransform) {
    const AffineTransform cases[] = {
        AffineTransform::identity(),
        translate(-5.f, 7.f),
        scale(0.5f, 4.f),
        translate(3.f, 2.f).concat(rotateCcw90()).concat(scale(2.f, -1.f)),
        {0.8f, 0.6f, -1.2f, 1.6f, 40.f, -15.f},
    };
    for (const AffineTransform& t : cases) {
        // t acts first here, its inverse second.
        const AffineTransform both = t.inverse().concat(t);
        for (Vec2 p : {Vec2{0.f, 0.f}, Vec2{13.f, -7.f}, Vec2{-250.f, 480.f}}) {
            const Vec2 back = both.apply(p);
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
        }
    }
}

TEST(AffineTransform, FlattenedTransformHasNoInverseAndHitsNothing) {
    const Vec2 p = scale(0.f, 1.f).inverse().apply({1.f, 1.f});
    EXPECT_TRUE(std::isnan(p.x));
    // Ordered comparisons with NaN are false, so a flattened node cannot be hit by accident.
    EXPECT_FALSE(Rect(0.f, 0.f, 10.f, 10.f).contains(p));
}

TEST(AffineTransform, RectImageIsTheBoxAroundAllFourCorners) {
    const Rect r(0.f, 0.f, 100.f, 50.f);
    EXPECT_EQ(translate(5.f, 5.f).applyToRect(r), Rect(5.f, 5.f, 100.f, 50.f));
    EXPECT_EQ(scale(-1.f, 2.f).applyToRect(r), Rect(-100.f, 0.f, 100.f, 100.f));
    EXPECT_EQ(rotateCcw90().applyToRect(r), Rect(-50.f, 0.f, 50.f, 100.f));
}

}  // namespace
