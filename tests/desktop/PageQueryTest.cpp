/*
 * Checks how the query of a page's address becomes a request for a canvas size and for a script, a
 * level or a list of drives. The size may go with any of these, but asking for two of the three is
 * an error. As with the command line, an empty error text marks a good request.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageQuery.h"

namespace {

TEST(PageQuery, ReadsWhatTheAddressAsks) {
    const PageRequest scripted = readPageQuery("?size=2400x1080&script=first-level");
    ASSERT_EQ(scripted.error, "");
    EXPECT_EQ(scripted.size, engine::Size(2400, 1080));
    EXPECT_EQ(scripted.script, "first-level");
    EXPECT_FALSE(scripted.level.has_value());
    EXPECT_TRUE(scripted.drives.empty());

    // The leading question mark may be left out.
    const PageRequest level = readPageQuery("level=2-7-night");
    ASSERT_EQ(level.error, "");
    EXPECT_EQ(level.level, (LevelChoice{2, 7, "night"}));
    EXPECT_FALSE(level.size.has_value()) << "the canvas then fills the window";

    // The list splits at commas and keeps its order, and `1-1` without a mode becomes the day
    // level.
    const PageRequest drives = readPageQuery("?drives=1-1,1-1-night,6-10-day&size=800x480");
    ASSERT_EQ(drives.error, "");
    EXPECT_EQ(drives.drives,
              (std::vector<LevelChoice>{{1, 1, "day"}, {1, 1, "night"}, {6, 10, "day"}}));
    EXPECT_FALSE(drives.level.has_value());

    // An empty query is valid and asks for nothing.
    const PageRequest person = readPageQuery("");
    EXPECT_EQ(person.error, "");
    EXPECT_FALSE(person.size.has_value());
    EXPECT_TRUE(person.script.empty());
}

TEST(PageQuery, RefusesWhatThePageCannotDo) {
    const struct {
        // A bad list is reported by its faulty entry alone: `1-1,x` quotes x, and the trailing
        // comma of `1-1,` leaves an empty entry to quote.
        const char* query;
        const char* error;
    } cases[] = {
        {"size=800", "size must be WIDTHxHEIGHT in pixels, not \"800\""},
        {"size=0x480", "size must be WIDTHxHEIGHT in pixels, not \"0x480\""},
        {"script=../secret", "script must name a script of the demo folder, not \"../secret\""},
        {"level=1-1-dusk", "level must be WORLD-LEVEL[-day|-night], not \"1-1-dusk\""},
        {"level=", "level must be WORLD-LEVEL[-day|-night], not \"\""},
        {"drives=", "drives must list WORLD-LEVEL[-day|-night] levels, not \"\""},
        {"drives=1-1,", "drives must list WORLD-LEVEL[-day|-night] levels, not \"\""},
        {"drives=1-1,,2-1", "drives must list WORLD-LEVEL[-day|-night] levels, not \"\""},
        {"drives=1-1,x", "drives must list WORLD-LEVEL[-day|-night] levels, not \"x\""},
        {"script=first-level&level=1-1", "ask for one of script, level and drives"},
        {"level=1-1&drives=1-2", "ask for one of script, level and drives"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readPageQuery(c.query).error, c.error) << c.query;
    }
}

TEST(PageQuery, HoldsTheListOfDrivesToABound) {
    // One level here and 999 from the loop make exactly 1000, which is still accepted; one more is
    // refused.
    std::string list = "drives=1-1";
    for (int i = 1; i < 1000; ++i) {
        list += ",1-1";
    }
    EXPECT_EQ(readPageQuery(list).error, "");
    EXPECT_EQ(readPageQuery(list).drives.size(), 1000u);
    EXPECT_EQ(readPageQuery(list + ",1-1").error, "drives names more than 1000 levels");
}

}  // namespace
