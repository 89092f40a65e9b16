/*
 * Feeds argument lists to a small command line and checks the values stored, the error texts and
 * the exit codes. readLine declares the options, binds them to the fields of a Read and returns
 * that with the outcome; the last test hands outcomes straight to answer instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CommandLine.h"

namespace {

// What one reading of a small program's command line left behind.
struct Read {
    engine::CommandLine::Outcome outcome;
    bool loud = false;
    std::string name;
    // Starts at a value inside the allowed range that no test passes in, so an untouched default
    // can be told from a value that was read.
    int count = 7;
    std::vector<std::string> files;
};

// With takesFiles false no operands are declared, so a bare word becomes an error.
Read readLine(const std::vector<std::string>& arguments, bool takesFiles = true) {
    Read r;
    engine::CommandLine line("prog", "usage: prog\n", "1.2.3");
    line.flag("--loud", r.loud);
    line.text("--name", r.name);
    line.number("--count", r.count, 1, 10);
    if (takesFiles) {
        line.operands(r.files);
    }
    r.outcome = line.read(arguments);
    return r;
}

// Both spellings must leave the same result, so they share one set of checks.
TEST(CommandLine, ReadsValuesWithASpaceOrAnEqualsSign) {
    const Read spaced = readLine({"--name", "a b", "--count", "3", "--loud", "f1"});
    const Read joined = readLine({"--name=a b", "--count=3", "--loud", "f1"});
    for (const Read& r : {spaced, joined}) {
        EXPECT_EQ(r.outcome.error, "");
        EXPECT_EQ(r.name, "a b");
        EXPECT_EQ(r.count, 3);
        EXPECT_TRUE(r.loud);
        EXPECT_EQ(r.files, std::vector<std::string>{"f1"});
    }
    // Only the first '=' splits: the value may hold more, or be empty.
    EXPECT_EQ(readLine({"--name=x=y"}).name, "x=y");
    EXPECT_EQ(readLine({"--name="}).outcome.error, "");
    // A value may start with a dash when it follows its option.
    EXPECT_EQ(readLine({"--name", "--loud"}).name, "--loud");
    // After a bare "--" everything is an operand, even the name of a declared option.
    EXPECT_EQ(readLine({"--", "--loud", "-"}).files, (std::vector<std::string>{"--loud", "-"}));
}

TEST(CommandLine, HelpAndVersionAreAnsweredWhereverTheyStand) {
    EXPECT_TRUE(readLine({"-h"}).outcome.help);
    EXPECT_TRUE(readLine({"--count", "2", "--help"}).outcome.help);
    EXPECT_TRUE(readLine({"--version"}).outcome.version);
}

TEST(CommandLine, RefusesWhatItCannotFollowNamingIt) {
    // The count cases probe the edges: 0 and 11 lie just outside 1 to 10, "3x" has a valid start
    // but a bad end, "+1" would be in range without its sign, and the twenty-digit number is too
    // large for a 64-bit integer. An unknown option is named without its "=" part.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--name"}, "--name needs a value"},
        {{"--loud=yes"}, "--loud takes no value"},
        {{"--count", "abc"}, "bad value 'abc' for --count (a whole number from 1 to 10)"},
        {{"--count=3x"}, "bad value '3x' for --count (a whole number from 1 to 10)"},
        {{"--count", "-1"}, "bad value '-1' for --count (a whole number from 1 to 10)"},
        {{"--count", "+1"}, "bad value '+1' for --count (a whole number from 1 to 10)"},
        {{"--count", "0"}, "bad value '0' for --count (a whole number from 1 to 10)"},
        {{"--count", "11"}, "bad value '11' for --count (a whole number from 1 to 10)"},
        {{"--count", ""}, "bad value '' for --count (a whole number from 1 to 10)"},
        {{"--count", "99999999999999999999"},
         "bad value '99999999999999999999' for --count (a whole number from 1 to 10)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readLine(c.arguments).outcome.error, c.error) << c.arguments[0];
    }
    // A program that takes no operands refuses one as it refuses an unknown option.
    EXPECT_EQ(readLine({"file"}, false).outcome.error, "unknown option 'file'");
}

TEST(CommandLine, ABadValueLeavesTheDefault) {
    EXPECT_EQ(readLine({"--count", "abc"}).count, 7);
}

TEST(CommandLine, AnswersHelpVersionAndFaultsWithTheirExitCodes) {
    engine::CommandLine line("prog", "usage: prog\n", "1.2.3");
    testing::internal::CaptureStdout();
    EXPECT_EQ(line.answer({true, false, ""}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "usage: prog\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(line.answer({false, true, ""}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "prog 1.2.3\n");
    testing::internal::CaptureStderr();
    // An error outranks a help request: the message goes to stderr and the code is 2, not 0.
    EXPECT_EQ(line.answer({true, false, "unknown option '--x'"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "prog: unknown option '--x' (see --help)\n");
    // An outcome with nothing to answer gives no exit code, which tells the caller to carry on.
    EXPECT_EQ(line.answer({}), std::nullopt);
}

}  // namespace
