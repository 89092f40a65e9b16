#include "level/CarModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
