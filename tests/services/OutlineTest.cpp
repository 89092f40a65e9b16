#include "services/Outline.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

// The one outline reader of the game and the validator.

namespace {

struct ReadCase {
    const char* text;
    std::vector<OutlinePoint> points;
    int lenient;
};

std::string Describe(const std::vector<OutlinePoint>& points) {
    std::string out;
    for (const OutlinePoint& p : points) {
        out += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }
    return out;
}

TEST(ReadOutline, ReadsVerticesTheOverviewsWay) {
    const ReadCase cases[] = {
        {"{X=12,Y=34}", {{12, 34}}, 0},
        {"{X=0,Y=0}*{X=10.5,Y=0}*{X=10.5,Y=-7}", {{0, 0}, {10.5, 0}, {10.5, -7}}, 0},
        {"{anything=3,label=4}", {{3, 4}}, 0},
        {"", {}, 0},
        // Text that is not a number, or none at all, reads as 0 (strtod's reading).
        {"{X=abc,Y=2}", {{0, 2}}, 1},
        {"{X=,Y=}", {{0, 0}}, 2},
        {"{X=12px,Y= 3}", {{12, 3}}, 2},
        // White space after the closing brace is allowed.
        {"{X=1,Y=2}  \n", {{1, 2}}, 0},
        {"{X=1,Y=2} *{X=3,Y=4}\t", {{1, 2}, {3, 4}}, 0},
    };
    for (const ReadCase& c : cases) {
        const OutlineReading reading = ReadOutline(c.text);
        EXPECT_EQ(reading.fault, "") << c.text;
        EXPECT_EQ(Describe(reading.points), Describe(c.points)) << c.text;
        EXPECT_EQ(reading.lenientCoordinates, c.lenient) << c.text;
    }
}

TEST(ReadOutline, RefusesTextOutsideTheFormat) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{X=1,Y=2", "a vertex whose second part lacks its closing \"}\""},
        {"{X=1,Y=2}x", "a vertex whose second part lacks its closing \"}\""},
        {"{X1,Y=2}", "a part without \"=\""},
        {"{X=3,Y4}", "a part without \"=\""},
        {"{X=1;Y=2}", "a vertex without its two parts"},
        {"{X=1,Y=2}*", "a vertex without its two parts"},
        {"{X=1,Y=2,Z=3}", "a vertex with more than two parts"},
    };
    for (const auto& c : cases) {
        const OutlineReading reading = ReadOutline(c.text);
        EXPECT_EQ(reading.fault, c.fault) << c.text;
        EXPECT_TRUE(reading.points.empty()) << c.text;
    }
}

// Numbers that are not finite are read as they are; the catalogue's range check drops them.
TEST(ReadOutline, KeepsWhatStrtodReads) {
    const OutlineReading reading = ReadOutline("{X=nan,Y=inf}*{X=1e400,Y=-2e6}");
    ASSERT_EQ(reading.points.size(), 2u);
    EXPECT_TRUE(std::isnan(reading.points[0].x));
    EXPECT_TRUE(std::isinf(reading.points[0].y));
    EXPECT_TRUE(std::isinf(reading.points[1].x));
    EXPECT_DOUBLE_EQ(reading.points[1].y, -2e6);
}

}  // namespace
