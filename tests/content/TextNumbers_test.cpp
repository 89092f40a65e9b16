// The strict number and outline forms the validator holds content to.
#include "TextNumbers.h"

#include <gtest/gtest.h>

namespace {

// The sign is optional but cannot stand alone, and a leading space is refused, not skipped. The
// last case ends in the letter O.
TEST(TextNumbers, IntegersAreSignAndDigitsOnly) {
    struct Case {
        const char* text;
        bool integer;
    } cases[] = {{"0", true},      {"-12", true}, {"+7", true},   {"", false},  {"-", false},
                 {"12abc", false}, {" 5", false}, {"1.5", false}, {"1O", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(content::isInteger(c.text), c.integer) << '"' << c.text << '"';
    }
}

// "Whole" means that the entire text is the number, not that it lacks a fraction: "-3.5e1" passes,
// while "1.5x" fails on its last letter.
TEST(TextNumbers, DecimalsMustBeWholeNumbers) {
    struct Case {
        const char* text;
        bool decimal;
    } cases[] = {{"5", true},     {"0.25", true},  {"-3.5e1", true}, {"", false},
                 {"fast", false}, {"1.5x", false}, {" 1", false},    {"inf", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(content::isDecimal(c.text), c.decimal) << '"' << c.text << '"';
    }
}

// Vertices are joined by '*', and labels other than X and Y are accepted: "{a=3,b=4}" reads as the
// point (3, 4).
TEST(TextNumbers, OutlineReadsLabelledVertices) {
    const auto points = content::parseOutline("{X=12,Y=34}*{X=-1.5,Y=0}*{a=3,b=4}");
    ASSERT_TRUE(points.has_value());
    ASSERT_EQ(points->size(), 3u);
    EXPECT_DOUBLE_EQ((*points)[0].x, 12);
    EXPECT_DOUBLE_EQ((*points)[0].y, 34);
    EXPECT_DOUBLE_EQ((*points)[1].x, -1.5);
    EXPECT_DOUBLE_EQ((*points)[2].y, 4);
}

// An outline needs at least one vertex, and a '*' must have another vertex after it.
TEST(TextNumbers, MalformedOutlinesAreRefused) {
    for (const char* text : {"", "{X=1,Y=2", "{X1,Y=2}", "{X=1;Y=2}", "{X=1,Y=2,Z=3}", "{X=1,Y=2}*",
                             "{X=a,Y=2}", "{X=1,Y=}"}) {
        EXPECT_FALSE(content::parseOutline(text).has_value()) << '"' << text << '"';
    }
}

// Only the points are compared, not the written text; 76.5 shows that a fraction survives the
// trip.
TEST(TextNumbers, OutlinesReadBackWhatIsWritten) {
    const std::vector<content::OutlinePoint> points = {{4, 5}, {76, 5}, {76.5, 35}};
    const auto read = content::parseOutline(content::formatOutline(points));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ((*read)[i].x, points[i].x);
        EXPECT_DOUBLE_EQ((*read)[i].y, points[i].y);
    }
}

}  // namespace
