/*
 * Runs ParseOutline over a table of texts, from well-formed vertex lists to pieces with a missing
 * comma, brace or equals sign.
 */
#include "level/Outline.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

TEST(ParseOutline, ReadsVerticesAndLeavesOutThoseThatBreakTheFormat) {
    struct Case {
        const char* text;
        std::vector<Vec2> expected;
    };
    // A value that is no number reads as 0 and keeps its vertex; a piece lacking punctuation is
    // dropped without its neighbours.
    const Case cases[] = {
        {"{X=12,Y=34}", {{12.f, 34.f}}},
        {"{X=0,Y=0}*{X=10.5,Y=0}*{X=10.5,Y=-7}", {{0.f, 0.f}, {10.5f, 0.f}, {10.5f, -7.f}}},
        {"{anything=3,label=4}", {{3.f, 4.f}}},
        {"{X=abc,Y=2}", {{0.f, 2.f}}},
        {"", {}},
        {"{X=1,Y=2}*", {{1.f, 2.f}}},
        {"{X=1 Y=2}*{X=3,Y=4}", {{3.f, 4.f}}},
        {"{X=1,Y=2*{X=3,Y=4}", {{3.f, 4.f}}},
        {"{X1,Y=2}*{X=3,Y4}", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseOutline(c.text), c.expected) << c.text;
    }
}

}  // namespace
