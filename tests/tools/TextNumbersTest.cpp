// The strict number forms the validator holds content to, and the outlines the generator
// writes, read back by the game's reader.
#include "TextNumbers.h"

#include <gtest/gtest.h>

namespace {

// A plus sign is allowed, but a leading space is not, though atoi would skip it. The last case
// ends in the letter O, not a zero.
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

// Exponents count as decimals: "-3.5e1" is -35. The form is narrower than strtod's, which would
// take both " 1" and "inf".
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

// The 76.5 shows that a fraction survives the trip through text. A lenient count of 0 shows that
// the reader took each coordinate as a proper number and did not fall back on leading digits.
TEST(TextNumbers, OutlinesReadBackWhatIsWritten) {
    const std::vector<content::OutlinePoint> points = {{4, 5}, {76, 5}, {76.5, 35}};
    const OutlineReading read = ReadOutline(content::formatOutline(points));
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.lenientCoordinates, 0);
    ASSERT_EQ(read.points.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(read.points[i].x, points[i].x);
        EXPECT_DOUBLE_EQ(read.points[i].y, points[i].y);
    }
}

}  // namespace
