#include <gtest/gtest.h>

#include "CaseName.h"
#include "gameplay/GamePlay.h"
#include "geometry/Collisions.h"
#include "geometry/PolygonObj.h"
#include "geometry/PolygonShapes.h"

// The crash and parking tests of a running level go through the scene's own separating-axis
// test, which keeps its working values in the scene; the copying form in Collisions must give
// the same answers.

namespace {

struct PairCase {
    const char* what;
    PolygonObj a;
    PolygonObj b;
    bool intersect;
};

class SceneSeparatingAxis : public testing::TestWithParam<PairCase> {};

TEST_P(SceneSeparatingAxis, AnswersLikeTheCopyingForm) {
    const PairCase& c = GetParam();
    GamePlay scene;
    PolygonObj a = c.a;
    PolygonObj b = c.b;
    EXPECT_EQ(scene.IsIntersect(&a, &b), c.intersect) << c.what;
    EXPECT_EQ(Collisions::IsIntersect(c.a, c.b), c.intersect) << c.what << " (copying form)";
    // The test reads its polygons only.
    EXPECT_EQ(a.points.size(), c.a.points.size());
    EXPECT_FLOAT_EQ(a.points[0].x, c.a.points[0].x);
}

// The diamond at (13, 13) overlaps the square [0, 10]^2 on both of the square's axes (x from 9,
// y from 9); only the diamond's own slanted axes find the gap at the corner (10, 10).
INSTANTIATE_TEST_SUITE_P(
    Pairs, SceneSeparatingAxis,
    testing::Values(PairCase{"sharing an edge", square(0, 0, 1), square(1, 0, 1), true},
                    PairCase{"touching at a corner", square(0, 0, 1), square(1, 1, 1), true},
                    PairCase{"overlapping", square(0, 0, 2), square(1, 1, 2), true},
                    PairCase{"one inside the other", square(0, 0, 10), square(4, 4, 1), true},
                    PairCase{"a gap of 0.01", square(0, 0, 1), square(1.01f, 0, 1), false},
                    PairCase{"far apart", square(0, 0, 1), square(50, -20, 3), false},
                    PairCase{"only the second polygon's axes separate", square(0, 0, 10),
                             diamond(13, 13, 4), false},
                    PairCase{"only the first polygon's axes separate", diamond(13, 13, 4),
                             square(0, 0, 10), false},
                    PairCase{"the diamond over the corner", square(0, 0, 10), diamond(11, 11, 4),
                             true}),
    CaseName<PairCase>);

TEST(SceneSeparatingAxisParts, ProjectionAndDistance) {
    GamePlay scene;
    Vector axis(1, 0);
    PolygonObj box = square(2, 0, 3);
    const engine::Vec2 interval = scene.ProjectPolygon(&axis, &box);
    EXPECT_FLOAT_EQ(interval.x, 2);
    EXPECT_FLOAT_EQ(interval.y, 5);
    EXPECT_FLOAT_EQ(scene.IntervalDistance(0, 2, 1, 3), -1);
    EXPECT_FLOAT_EQ(scene.IntervalDistance(3, 5, 0, 1), 2);
    EXPECT_FLOAT_EQ(scene.IntervalDistance(0, 1, 0, 1), -1);
    EXPECT_FLOAT_EQ(scene.IntervalDistance(0, 1, 1, 2), 0);
}

}  // namespace
