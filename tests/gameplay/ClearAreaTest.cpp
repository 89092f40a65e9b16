// The least move that brings a box clear of the covered parts of the screen.
#include "gameplay/ClearArea.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 800 x 480 screen with a bar along the top and two controls in the bottom corners.
ClearArea Screen() {
    ClearArea area({0.f, 0.f, 800.f, 480.f});
    area.Cover({0.f, 420.f, 800.f, 60.f});
    area.Cover({20.f, 40.f, 120.f, 160.f});
    area.Cover({600.f, 0.f, 200.f, 200.f});
    return area;
}

}  // namespace

TEST(ClearArea, LeastShiftMovesTheLeastThatClearsAndNothingWhenClear) {
    struct Case {
        const char* name;
        engine::Rect box;
        engine::Vec2 shift;  // expected, within the gap kept from an edge
    };
    const Case cases[] = {
        {"clear already", {300, 200, 100, 50}, {0, 0}},
        {"touching the wheel is clear", {500, 100, 100, 50}, {0, 0}},
        {"under the bar: down", {300, 400, 100, 50}, {0, -30.25f}},
        {"over the wheel's top edge: up", {640, 180, 100, 50}, {0, 20.25f}},
        {"into the wheel from the left: left", {580, 100, 40, 50}, {-20.25f, 0}},
        {"half off the left: right", {-30, 250, 100, 50}, {30, 0}},
        {"off the bottom in the middle: up", {300, -20, 100, 50}, {0, 20}},
    };
    const ClearArea area = Screen();
    for (const Case& c : cases) {
        const engine::Vec2 shift = area.LeastShift(c.box);
        EXPECT_NEAR(shift.x, c.shift.x, 0.01f) << c.name;
        EXPECT_NEAR(shift.y, c.shift.y, 0.01f) << c.name;
        const engine::Rect moved{c.box.origin.x + shift.x, c.box.origin.y + shift.y,
                                 c.box.size.width, c.box.size.height};
        EXPECT_TRUE(area.Holds(moved)) << c.name;
    }
}

// A box that may leave the screen only has to come off the covered parts; two boxes move
// together to where both are kept.
TEST(ClearArea, KeptBoxesMoveTogetherAndOffScreenMayStayOff) {
    const ClearArea area = Screen();
    const ClearArea::Kept offScreenOk{{-200, 100, 100, 50}, false};
    const engine::Vec2 none = area.LeastShift(&offScreenOk, 1);
    EXPECT_EQ(none.x, 0.f);
    EXPECT_EQ(none.y, 0.f);

    // The lot in the middle, the car beside it under the wheel: the pair moves left.
    const ClearArea::Kept both[] = {{{450, 100, 100, 60}, true}, {{620, 100, 80, 40}, false}};
    const engine::Vec2 shift = area.LeastShift(both, 2);
    for (const ClearArea::Kept& k : both) {
        const engine::Rect moved{k.box.origin.x + shift.x, k.box.origin.y + shift.y,
                                 k.box.size.width, k.box.size.height};
        EXPECT_TRUE(k.onScreen ? area.Holds(moved) : !area.Hides(moved));
    }
    EXPECT_LT(std::hypot(shift.x, shift.y), 120.f);
}
