/*
 * Checks the polygon, vector, rotation and separating-axis arithmetic against small figures worked
 * out by hand. Outlines come from the PolygonShapes helpers, which build the edges together with
 * the points, so a test starts from a consistent polygon and then moves or damages it. Rules with
 * many cases are tables: a struct holds input and expected answer, a parameterised test applies
 * it, and the instantiation lists the rows. No test depends on another having run first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CaseName.h"
#include "geometry/Collisions.h"
#include "geometry/PolygonObj.h"
#include "geometry/PolygonShapes.h"
#include "services/clsMain.h"

namespace {

// The size check is an ASSERT, which returns from this helper alone: the loop never reads past a
// shorter list, but the calling test carries on with its next line.
void expectVectors(const std::vector<Vector>& actual, const std::vector<Vector>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "entry " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "entry " << i;
    }
}

}  // namespace

TEST(PolygonEdges, RunFromEachVertexToTheNextAndCloseTheOutline) {
    // Each edge is the next vertex minus this one, and the last wraps round: (0, 0) - (0, 10) =
    // (0, -10). A lone vertex is its own successor, hence one zero edge.
    expectVectors(square(0, 0, 10).edges, {{10, 0}, {0, 10}, {-10, 0}, {0, -10}});
    expectVectors(polygonOf({}).edges, {});
    expectVectors(polygonOf({{3, 4}}).edges, {{0, 0}});
}

TEST(PolygonEdges, OffsetMovesVerticesAndLeavesEdges) {
    PolygonObj polygon = square(0, 0, 10);
    // Edges are differences between vertices, so moving the whole outline leaves them valid and
    // needs no rebuild. The second move, through the two-number overload, undoes the first.
    polygon.Offset(Vector(2, -1));
    expectVectors(polygon.points, {{2, -1}, {12, -1}, {12, 9}, {2, 9}});
    expectVectors(polygon.edges, {{10, 0}, {0, 10}, {-10, 0}, {0, -10}});
    polygon.Offset(-2, 1);
    expectVectors(polygon.points, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
}

TEST(PolygonCopy, IsDeep) {
    PolygonObj original = square(0, 0, 10);
    PolygonObj copy = original;
    // Both lists are written through the copy, since storage shared by either one would show up as
    // 99 in the original.
    copy.points[0].x = 99;
    copy.edges[0].y = 99;
    EXPECT_FLOAT_EQ(original.points[0].x, 0);
    EXPECT_FLOAT_EQ(original.edges[0].y, 0);
}

struct InsideCase {
    const char* what;
    Vector point;
    bool inside;
};

class SquareInside : public testing::TestWithParam<InsideCase> {};

// The x-span of an edge is half-open (smaller x, larger x] and a point on an edge's line does
// not count as below it, which decides the four borders differently.
TEST_P(SquareInside, FollowsTheHalfOpenRules) {
    const InsideCase& c = GetParam();
    EXPECT_EQ(square(0, 0, 10).PointInsidePolygon(c.point), c.inside) << c.what;
}

// The square's flat edges at y 0 and y 10 decide each row. (5, 0) lies below the upper edge only,
// so it is inside; (5, 10) lies below neither and (5, -1) below both, so they are outside. At x 0
// no span applies, while x 10 belongs to the span (0, 10].
INSTANTIATE_TEST_SUITE_P(Points, SquareInside,
                         testing::Values(InsideCase{"centre", {5, 5}, true},
                                         InsideCase{"right of it", {15, 5}, false},
                                         InsideCase{"lower edge", {5, 0}, true},
                                         InsideCase{"upper edge", {5, 10}, false},
                                         InsideCase{"left edge", {0, 5}, false},
                                         InsideCase{"right edge", {10, 5}, true},
                                         InsideCase{"below", {5, -1}, false}));

TEST(PolygonInside, NeedsThreePointsAndUsesTruncatedCoordinates) {
    PolygonObj segment = polygonOf({{0, 0}, {10, 10}});
    EXPECT_FALSE(segment.PointInsidePolygon(Vector(5, 5)));
    EXPECT_FALSE(segment.PointInsidePolygon(Vector(5, 6)));
    // Every y truncates to 0, so the slanted edge lies flat on the point's row.
    EXPECT_FALSE(polygonOf({{0, 0}, {10, 0}, {0, 0.9f}}).PointInsidePolygon(Vector(0.5f, 0.5f)));
    // The point is taken as (2, 2), well under the slanted side x + y = 10.
    EXPECT_TRUE(polygonOf({{0, 0}, {10, 0}, {0, 10}}).PointInsidePolygon(Vector(2.5f, 2.5f)));
}

TEST(PolygonInside, WorksForAConcaveOutline) {
    // A U shape open at the top: the notch between the arms is outside.
    PolygonObj u =
        polygonOf({{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}});
    // In the column x = 15 the edges lie at y 0 and y 10. (15, 20) is above both and so in the
    // notch, while (15, 5) is between them, in the base.
    EXPECT_TRUE(u.PointInsidePolygon(Vector(5, 20)));
    EXPECT_TRUE(u.PointInsidePolygon(Vector(25, 20)));
    EXPECT_FALSE(u.PointInsidePolygon(Vector(15, 20)));
    EXPECT_TRUE(u.PointInsidePolygon(Vector(15, 5)));
}

// A 100,000-unit outline makes the crossing products pass 2^31 (50,000 x 100,000).
TEST(PolygonInside, WideOutlinesDoNotOverflow) {
    PolygonObj wide = square(0, 0, 100000);
    EXPECT_TRUE(wide.PointInsidePolygon(Vector(50000, 50000)));
    EXPECT_TRUE(wide.PointInsidePolygon(Vector(99999, 99999)));
    EXPECT_FALSE(wide.PointInsidePolygon(Vector(50000, 100001)));
    EXPECT_FALSE(wide.PointInsidePolygon(Vector(-1, 50000)));
    // At y 50,000 the right side has come in to x = 60,000 - 110,000 / 2 = 5,000, so x 0 is inside
    // and x 30,000 is not.
    PolygonObj slanted = polygonOf({{-60000, -60000}, {60000, -60000}, {0, 60000}});
    EXPECT_TRUE(slanted.PointInsidePolygon(Vector(0, 50000)));
    EXPECT_FALSE(slanted.PointInsidePolygon(Vector(30000, 50000)));
}

struct UnusableCase {
    const char* what;
    Vector point;
    Vector corner;  // replaces the square's first vertex
};

class UnusableNumbers : public testing::TestWithParam<UnusableCase> {};

// Coordinates are truncated to whole numbers, and in C++ converting NaN, an infinity or a value
// beyond the integer type's range is undefined, so such input has to be answered before any
// conversion.
TEST_P(UnusableNumbers, AreNeverInside) {
    const UnusableCase& c = GetParam();
    PolygonObj polygon = square(0, 0, 10);
    // A corner of (0, 0) leaves the square as it was, so in those rows the point alone is
    // unusable. The other rows keep (5, 5), which the intact square contains, so only the bad
    // vertex can turn the answer to false.
    polygon.points[0] = c.corner;
    EXPECT_FALSE(polygon.PointInsidePolygon(c.point)) << c.what;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Points, UnusableNumbers,
                         testing::Values(UnusableCase{"NaN point", {kNaN, 5}, {0, 0}},
                                         UnusableCase{"NaN y", {5, kNaN}, {0, 0}},
                                         UnusableCase{"infinite point", {kInf, 5}, {0, 0}},
                                         UnusableCase{"point beyond int range", {3e9f, 5}, {0, 0}},
                                         UnusableCase{"NaN vertex", {5, 5}, {kNaN, 0}},
                                         UnusableCase{"infinite vertex", {5, 5}, {0, -kInf}},
                                         UnusableCase{"far vertex", {5, 5}, {-3e9f, 0}}),
                         CaseName<UnusableCase>);

TEST(PolygonCenter, IsTheMeanOfTheVertices) {
    Vector c = square(0, 0, 10).Center();
    EXPECT_FLOAT_EQ(c.x, 5);
    EXPECT_FLOAT_EQ(c.y, 5);
    c = polygonOf({{0, 0}, {3, 0}, {0, 3}}).Center();
    EXPECT_FLOAT_EQ(c.x, 1);
    EXPECT_FLOAT_EQ(c.y, 1);
    // A mean over no vertices is 0 / 0. NaN equals nothing, itself included, so only isnan can
    // check it.
    c = polygonOf({}).Center();
    EXPECT_TRUE(std::isnan(c.x) && std::isnan(c.y));
}

// The four extremes come from four different vertices, the leftmost being the last in the list, so
// a scan that stops early is caught. An empty outline gives zeros here, unlike the NaN of its
// centre.
TEST(PolygonBounds, HoldEveryVertexOfATurnedOutline) {
    const PolygonObj::Extent e = polygonOf({{0, 5}, {5, 0}, {10, 5}, {5, 12}, {-1, 7}}).Bounds();
    EXPECT_FLOAT_EQ(e.left, -1.f);
    EXPECT_FLOAT_EQ(e.bottom, 0.f);
    EXPECT_FLOAT_EQ(e.right, 10.f);
    EXPECT_FLOAT_EQ(e.top, 12.f);
    const PolygonObj::Extent none = polygonOf({}).Bounds();
    EXPECT_EQ(none.left, 0.f);
    EXPECT_EQ(none.top, 0.f);
}

TEST(VectorMath, NormaliseRecordsTheLength) {
    Vector v(3, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_FLOAT_EQ(v.length, 5);

    Vector source(3, 4);
    // Asking for the unit vector leaves the source's x and y alone but still writes its length, so
    // the call is not free of side effects on the source.
    Vector unit = source.GetNormalized();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
    EXPECT_FLOAT_EQ(source.x, 3);
    EXPECT_FLOAT_EQ(source.y, 4);
    EXPECT_FLOAT_EQ(source.length, 5);

    // A zero vector has no direction: dividing by its length of 0 gives NaN and no error, which
    // then spreads through later arithmetic.
    Vector zero(0, 0);
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero.x));
}

TEST(VectorMath, DistanceDotAndMagnitude) {
    EXPECT_FLOAT_EQ(Vector(1, 1).DistanceTo(Vector(4, 5)), 5);
    EXPECT_FLOAT_EQ(Vector(2, 3).DotProduct(Vector(4, -5)), -7);
    EXPECT_FLOAT_EQ(Vector(-6, 8).Magnitude(), 10);
}

// Offset and expected are both relative to the centre; the test adds the centre to each.
struct RotateCase {
    float degrees;
    Vector offset;
    Vector expected;
};

class RotateAboutCentre : public testing::TestWithParam<RotateCase> {};

// The turned offsets are truncated toward zero, so an offset a hair below a whole number loses
// one unit: a quarter turn of 10 gives 9.
TEST_P(RotateAboutCentre, TruncatesTheTurnedOffset) {
    const RotateCase& c = GetParam();
    // A centre away from the origin, with different x and y, exposes a turn about (0, 0) or
    // swapped axes.
    const engine::Vec2 centre(100, 50);
    Vector turned =
        clsMain::Rotate(centre, Vector(centre.x + c.offset.x, centre.y + c.offset.y), c.degrees);
    EXPECT_FLOAT_EQ(turned.x, centre.x + c.expected.x) << c.degrees;
    EXPECT_FLOAT_EQ(turned.y, centre.y + c.expected.y) << c.degrees;
}

// Positive angles turn from +x towards +y. At 45 degrees, 10 x 0.7071 = 7.07 is cut to 7 on both
// axes; a turn of 0 loses nothing.
INSTANTIATE_TEST_SUITE_P(
    Angles, RotateAboutCentre,
    testing::Values(RotateCase{90, {10, 0}, {0, 9}}, RotateCase{180, {10, 0}, {-9, 0}},
                    RotateCase{45, {10, 0}, {7, 7}}, RotateCase{0, {10, 0}, {10, 0}},
                    RotateCase{0, {-3, 4}, {-3, 4}}, RotateCase{-90, {0, 10}, {9, 0}}));

TEST(SeparatingAxis, TouchingSquaresIntersectAndAGapSeparates) {
    // Touching intervals are 0 apart, which still counts as meeting; only a distance above 0, such
    // as the 0.01 here, separates.
    EXPECT_TRUE(Collisions::IsIntersect(square(0, 0, 1), square(1, 0, 1)));
    EXPECT_FALSE(Collisions::IsIntersect(square(0, 0, 1), square(1.01f, 0, 1)));
    EXPECT_TRUE(Collisions::IsIntersect(square(0, 0, 2), square(1, 1, 2)));
}

// The bounding boxes overlap from 1.2 to 2 on both axes, but the slanted side is x + y = 2 and the
// square's nearest corner sums to 2.4. Swapping the arguments shows that the edges of either
// polygon supply axes. At 0.5 the corner sums to 1, inside the triangle.
TEST(SeparatingAxis, TheSlantedEdgeSeparatesOverlappingBoxes) {
    PolygonObj triangle = polygonOf({{0, 0}, {2, 0}, {0, 2}});
    EXPECT_FALSE(Collisions::IsIntersect(triangle, square(1.2f, 1.2f, 1)));
    EXPECT_FALSE(Collisions::IsIntersect(square(1.2f, 1.2f, 1), triangle));
    EXPECT_TRUE(Collisions::IsIntersect(triangle, square(0.5f, 0.5f, 1)));
}

TEST(SeparatingAxis, PolygonsWithoutEdges) {
    // With no edges on either side there is no axis to separate them on, so the answer stays true.
    EXPECT_TRUE(Collisions::IsIntersect(PolygonObj(), PolygonObj()));
    // The empty polygon projects to (0, 0): it meets a square only where the square spans 0.
    EXPECT_TRUE(Collisions::IsIntersect(PolygonObj(), square(-1, -1, 2)));
    EXPECT_FALSE(Collisions::IsIntersect(PolygonObj(), square(5, 5, 1)));
}

TEST(SeparatingAxis, ProjectionAndIntervalDistance) {
    engine::Vec2 interval = Collisions::ProjectPolygon(Vector(1, 0), square(2, 0, 3));
    EXPECT_FLOAT_EQ(interval.x, 2);
    EXPECT_FLOAT_EQ(interval.y, 5);
    // The interval is ordered by value, not by vertex: on the axis (0, -1) heights 1 to 4 become
    // -1 to -4, and the smaller, -4, goes in x.
    interval = Collisions::ProjectPolygon(Vector(0, -1), square(2, 1, 3));
    EXPECT_FLOAT_EQ(interval.x, -4);
    EXPECT_FLOAT_EQ(interval.y, -1);
    interval = Collisions::ProjectPolygon(Vector(1, 0), PolygonObj());
    EXPECT_FLOAT_EQ(interval.x, 0);
    EXPECT_FLOAT_EQ(interval.y, 0);

    // The distance is the later start minus the earlier end: 1 - 2 = -1 is an overlap of 1, and 3
    // - 1 = 2 is a gap, whichever interval is passed first.
    EXPECT_FLOAT_EQ(Collisions::IntervalDistance(0, 2, 1, 3), -1);
    EXPECT_FLOAT_EQ(Collisions::IntervalDistance(3, 5, 0, 1), 2);
    EXPECT_FLOAT_EQ(Collisions::IntervalDistance(0, 1, 0, 1), -1);
}
