#include "level/CarModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/PolygonShapes.h"

// An outline placed on any screen is the same shape in level pixels: map units are the height
// factor's worth of level pixels, and the turn keeps whole pixels, not whole map units.

namespace {

TEST(PlaceOutline, SameOutlineInLevelPixelsOnEveryScreen) {
    // The car's outline in its texture: a 70 x 30 rectangle starting at (5, 5).
    const std::vector<engine::Vec2> outline = {{5, 5}, {75, 5}, {75, 35}, {5, 35}};
    const float scales[] = {2.f / 3.f, 1.5f, 1.6f, 2.25f, 3.f};
    const float rotations[] = {0.f, 90.f, 37.f, 128.3f, 270.f};
    for (const float rotation : rotations) {
        PolygonObj onDesignScreen;
        CarModel::PlaceOutline(outline, 4, 2, 1.f, {300.f, 200.f}, rotation, {0.f, 0.f},
                               onDesignScreen);
        for (const float scale : scales) {
            // The same spot of the level: the corner and the map offset in map units.
            const engine::Vec2 corner(300.f / scale, 200.f / scale);
            const engine::Vec2 shift(-40.f / scale, 25.f / scale);
            PolygonObj placed;
            CarModel::PlaceOutline(outline, 4, 2, scale, corner, rotation, shift, placed);
            ASSERT_EQ(placed.points.size(), onDesignScreen.points.size());
            for (size_t i = 0; i < placed.points.size(); ++i) {
                const std::string where = "turned " + std::to_string(rotation) + " at scale " +
                                          std::to_string(scale) + ", point " + std::to_string(i);
                EXPECT_NEAR(placed.points[i].x * scale, onDesignScreen.points[i].x + 40.f, 1e-3f)
                    << where;
                EXPECT_NEAR(placed.points[i].y * scale, onDesignScreen.points[i].y - 25.f, 1e-3f)
                    << where;
            }
        }
    }
}

// A lot 98 x 50 level pixels, and a car turned a few degrees in it whose upper-left corner is
// at `cornerY`, as a drive that parks close to the lot's top edge ends; all in level pixels.
struct ParkCase {
    const char* what;
    float cornerY;
    bool parked;
};

PolygonObj InMapUnits(const std::vector<Vector>& levelPixels, float scale, Vector mapOffset) {
    std::vector<Vector> points;
    for (const Vector& v : levelPixels) {
        points.emplace_back(v.x / scale + mapOffset.x, v.y / scale + mapOffset.y);
    }
    return polygonOf(points);
}

class ParkingTest : public testing::TestWithParam<ParkCase> {};

// A map unit is a different number of level pixels on each screen; cutting the outlines to
// whole map units once moved the lot's edge over a corner that stood 0.15 px inside it.
TEST_P(ParkingTest, SameVerdictOnEveryScreen) {
    const ParkCase& c = GetParam();
    const std::vector<Vector> lot = {{211, 447}, {309, 447}, {309, 397}, {211, 397}};
    const std::vector<Vector> car = {
        {237.538f, c.cornerY}, {305.538f, 437.851f}, {301.538f, 408.851f}, {233.538f, 417.851f}};
    const float scales[] = {2.f / 3.f, 1.f, 1.5f, 1.6f, 2.25f, 3.f};
    for (const float scale : scales) {
        // The map has scrolled by whole level pixels, as it does on every screen.
        const Vector offset(-39.f / scale, -97.f / scale);
        EXPECT_EQ(
            CarModel::Inside(InMapUnits(car, scale, offset), InMapUnits(lot, scale, offset), scale),
            c.parked)
            << c.what << " at scale " << scale;
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, ParkingTest,
                         testing::Values(ParkCase{"well inside", 440.f, true},
                                         ParkCase{"0.15 px inside the top edge", 446.851f, true},
                                         ParkCase{"0.2 px over the top edge", 447.2f, false},
                                         ParkCase{"a pixel over the top edge", 448.f, false}));

}  // namespace
