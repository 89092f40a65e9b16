/*
 * Checks parseOptions by comparing the fields and the error text it returns with expected values.
 * An empty error means the line was accepted, so the accepting tests assert that first and stop
 * there if it fails. Refused lines sit in one table of arguments and exact messages.
 */
#include <gtest/gtest.h>

#include "Options.h"

namespace {

TEST(Options, ReadsEveryOption) {
    const ParsedOptions parsed =
        parseOptions({"--headless", "--frames", "600", "--size", "1280x720", "--screenshot-at",
                      "10:a.png", "--screenshot-at", "20:dir/b.png", "--screenshot-dir", "shots",
                      "--record", "r.txt", "--assets", "content", "--data-dir", "data"});
    ASSERT_EQ(parsed.error, "");
    const HostOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.size, engine::Size(1280, 720));
    // ASSERT rather than EXPECT: the indexing below would run past the vector if fewer than two
    // entries had been collected.
    ASSERT_EQ(o.screenshotsAt.size(), 2u);
    EXPECT_EQ(o.screenshotsAt[1].frame, 20u);
    EXPECT_EQ(o.screenshotsAt[1].file, "dir/b.png");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_EQ(o.assets, "content");
    EXPECT_EQ(o.dataDir, "data");
}

TEST(Options, DefaultsAreAWindowOf800x480UntilTheGameEnds) {
    const ParsedOptions parsed = parseOptions({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.headless);
    // No limit is an empty optional, which keeps it apart from a limit of 0.
    EXPECT_FALSE(parsed.options.frames.has_value());
    EXPECT_EQ(parsed.options.size, engine::Size(800, 480));
}

TEST(Options, ScriptsAndReplaysRunHeadless) {
    for (const char* name : {"--script", "--replay"}) {
        // Neither name comes with --headless, so the flag has to follow from the option itself;
        // both fill the same script field.
        const ParsedOptions parsed = parseOptions({name, "events.txt"});
        ASSERT_EQ(parsed.error, "") << name;
        EXPECT_TRUE(parsed.options.headless) << name;
        EXPECT_EQ(parsed.options.script, "events.txt") << name;
    }
}

// Messages are compared whole, so rewording one in the parser means changing it here too.
TEST(Options, BadCommandLinesAreRefused) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "bad value '-1' for --frames"},
        {{"--frames", "10x"}, "bad value '10x' for --frames"},
        {{"--size", "800"}, "bad value '800' for --size"},
        {{"--size", "0x480"}, "bad value '0x480' for --size"},
        {{"--size", "800x"}, "bad value '800x' for --size"},
        {{"--screenshot-at", "shot.png"}, "bad value 'shot.png' for --screenshot-at"},
        {{"--screenshot-at", "5:"}, "bad value '5:' for --screenshot-at"},
        {{"--screenshot-at", "a:b.png"}, "bad value 'a:b.png' for --screenshot-at"},
    };
    for (const auto& c : cases) {
        // The first argument labels a failure, so a row needs at least one.
        EXPECT_EQ(parseOptions(c.arguments).error, c.error) << c.arguments[0];
    }
}

}  // namespace
