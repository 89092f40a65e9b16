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
// The map's scroll moves both by the same amount: whole level pixels on some screens, any
// fraction on others.
struct ParkCase {
    const char* what;
    float cornerY;
    bool onAnyScroll;  // the verdict holds on every scroll, not only on whole-pixel ones
    bool parked;
};

PolygonObj InMapUnits(const std::vector<Vector>& levelPixels, float scale, Vector scroll) {
    std::vector<Vector> points;
    points.reserve(levelPixels.size());
    for (const Vector& v : levelPixels) {
        points.emplace_back((v.x + scroll.x) / scale, (v.y + scroll.y) / scale);
    }
    return polygonOf(points);
}

class ParkingTest : public testing::TestWithParam<ParkCase> {};

// The test cuts to whole level pixels whatever a map unit is on the screen: cut to whole map
// units, up to three pixels on a 1440p screen, the lot's edge once moved over a corner that
// stood 0.15 px inside it. A car a pixel or more inside parks on any scroll.
TEST_P(ParkingTest, SameVerdictOnEveryScreen) {
    const ParkCase& c = GetParam();
    const std::vector<Vector> lot = {{211, 447}, {309, 447}, {309, 397}, {211, 397}};
    const std::vector<Vector> car = {
        {237.538f, c.cornerY}, {305.538f, 437.851f}, {301.538f, 408.851f}, {233.538f, 417.851f}};
    const float scales[] = {2.f / 3.f, 1.f, 1.5f, 1.6f, 2.25f, 3.f};
    const std::vector<Vector> wholeScrolls = {{0, 0}, {-39, -97}, {-67, -385}};
    const std::vector<Vector> anyScrolls = {
        {0, 0}, {-39, -97}, {-39.368f, -97.4f}, {-98.738f, -547.188f}, {12.5f, 0.75f}};
    for (const float scale : scales) {
        for (const Vector& scroll : c.onAnyScroll ? anyScrolls : wholeScrolls) {
            EXPECT_EQ(CarModel::Inside(InMapUnits(car, scale, scroll),
                                       InMapUnits(lot, scale, scroll), scale),
                      c.parked)
                << c.what << " at scale " << scale << ", scrolled " << scroll.x << ", " << scroll.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corners, ParkingTest,
    testing::Values(ParkCase{"well inside", 440.f, true, true},
                    ParkCase{"a pixel inside the top edge", 446.f, true, true},
                    ParkCase{"0.15 px inside the top edge", 446.851f, false, true},
                    ParkCase{"0.2 px over the top edge", 447.2f, true, false},
                    ParkCase{"a pixel over the top edge", 448.f, true, false}));

}  // namespace
