/*
 * Feeds command lines to the option parser and level names to its level reader, without starting a
 * host. A parse gives back options together with an error text, which is empty on success, so the
 * tests check the error before they trust the options. The tables of bad input compare the exact
 * message, so rewording one means changing its row here.
 */
#include <gtest/gtest.h>

#include "Options.h"

namespace {

TEST(Options, ReadsEveryOption) {
    // An option with a value takes the argument after it, and `--screenshot-at` may be repeated,
    // its requests kept in the order given.
    const ParsedOptions parsed = parseOptions(
        {"--headless", "--frames", "600", "--size", "1280x720", "--screenshot-at", "10:a.png",
         "--screenshot-at", "20:dir/b.png", "--screenshot-dir", "shots", "--record", "r.txt",
         "--assets", "content", "--data-dir", "data", "--draw-every-frame", "--fullscreen"});
    ASSERT_EQ(parsed.error, "");
    const HostOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.size, engine::Size(1280, 720));
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_TRUE(o.fullscreen);
    ASSERT_EQ(o.screenshotsAt.size(), 2u);
    // The value splits at the colon: `20:dir/b.png` is frame 20 and a file in a subfolder.
    EXPECT_EQ(o.screenshotsAt[1].frame, 20u);
    EXPECT_EQ(o.screenshotsAt[1].file, "dir/b.png");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_EQ(o.assets, "content");
    EXPECT_EQ(o.dataDir, "data");
    EXPECT_TRUE(o.drawEveryFrame);
}

TEST(Options, DefaultsAreAWindowOf800x480UntilTheGameEnds) {
    const ParsedOptions parsed = parseOptions({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.headless);
    // A run without a frame limit is told by the missing value, not by a count of 0.
    EXPECT_FALSE(parsed.options.frames.has_value());
    EXPECT_EQ(parsed.options.size, engine::Size(800, 480));
    EXPECT_FALSE(parsed.options.sizeGiven) << "the window's stored size may be used";
    EXPECT_FALSE(parsed.options.fullscreen);
    EXPECT_FALSE(parsed.options.drawEveryFrame);
}

TEST(Options, ScriptsAndReplaysRunHeadless) {
    // Both options fill the same `script` field, and both turn headless on although the command
    // line does not ask for it.
    for (const char* name : {"--script", "--replay"}) {
        const ParsedOptions parsed = parseOptions({name, "events.txt"});
        ASSERT_EQ(parsed.error, "") << name;
        EXPECT_TRUE(parsed.options.headless) << name;
        EXPECT_EQ(parsed.options.script, "events.txt") << name;
    }
}

TEST(Options, BadCommandLinesAreRefused) {
    const struct {
        // A number must fill its whole part of the argument, so `10x` is refused and not read as
        // 10. Screenshot files must stay below their folder: `a/../../b.png` goes one folder down
        // and two up, so it is refused although it does not begin with dots.
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--windowed"}, "unknown option '--windowed'"},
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
        {{"--screenshot-at", "5:/tmp/a.png"}, "bad value '5:/tmp/a.png' for --screenshot-at"},
        {{"--screenshot-at", "5:../a.png"}, "bad value '5:../a.png' for --screenshot-at"},
        {{"--screenshot-at", "5:a/../../b.png"}, "bad value '5:a/../../b.png' for --screenshot-at"},
        {{"--level"}, "--level needs a value"},
        {{"--level", "1-1-dusk"}, "bad value '1-1-dusk' for --level"},
        {{"--solution", "2"}, "bad value '2' for --solution"},
        {{"--solution", "1-1", "--script", "s.txt"},
         "--solution plays the level's stored drive; leave out --script and --replay"},
    };
    for (const auto& c : cases) {
        // The first argument labels a failing row, so a row needs at least one.
        EXPECT_EQ(parseOptions(c.arguments).error, c.error) << c.arguments[0];
    }
}

TEST(Options, LevelChoicesNameWorldLevelAndMode) {
    const struct {
        const char* text;
        // No value means the text is refused. Worlds and levels count from 1, a missing mode reads
        // as day, and the mode's letter case matters. `1-+2` is there because common number
        // readers would accept the sign.
        std::optional<LevelChoice> choice;
    } cases[] = {
        {"1-1", LevelChoice{1, 1, "day"}},
        {"2-7-day", LevelChoice{2, 7, "day"}},
        {"3-20-night", LevelChoice{3, 20, "night"}},
        {"0-1", std::nullopt},
        {"1-0", std::nullopt},
        {"1", std::nullopt},
        {"1-", std::nullopt},
        {"-1", std::nullopt},
        {"1-2-", std::nullopt},
        {"1-2-Night", std::nullopt},
        {"1-2-night-x", std::nullopt},
        {"a-2", std::nullopt},
        {"1-+2", std::nullopt},
        {"1--2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readLevelChoice(c.text), c.choice) << c.text;
    }
    // The mode is part of the name, so the day and night drives of one level are separate files.
    EXPECT_EQ(solutionScriptName({2, 7, "night"}), "solutions/2-7-night.script");
}

TEST(Options, LevelAndSolutionOpenTheLevelAndOnlyASolutionPlaysADrive) {
    const ParsedOptions level = parseOptions({"--level", "2-3-night"});
    ASSERT_EQ(level.error, "");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(level.options.level, (LevelChoice{2, 3, "night"}));
    EXPECT_FALSE(level.options.solution);

    // A solution fills the same `level` field as `--level` does and adds the flag. `1-4` names no
    // mode, so it becomes day.
    const ParsedOptions solution = parseOptions({"--solution", "1-4"});
    ASSERT_EQ(solution.error, "");
    EXPECT_EQ(solution.options.level, (LevelChoice{1, 4, "day"}));
    EXPECT_TRUE(solution.options.solution);
}

}  // namespace
