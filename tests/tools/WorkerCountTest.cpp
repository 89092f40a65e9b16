/*
 * Checks which source workerCount takes its number from: a count asked for outright, then the
 * solver's own setting, then make's flags, then the parallel level, and at last the machine's
 * cores. A value that is not a number is passed over for the next source. Each row of the table
 * becomes a test under its own name, and the build's settings are handed in as values, so the
 * environment the tests run in has no effect.
 */
#include "WorkerCount.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

// An `asked` of 0 means no count was asked for. `name` becomes part of the test's name, so it may
// hold only letters, digits and underscores and must differ from row to row.
struct WorkerCase {
    const char* name;
    int asked;
    BuildJobs build;
    int expected;
};

// Stands for a run outside make, which is not the same as make with empty flags: with nothing else
// set, this gives all 15 cores and "" gives 1.
constexpr std::nullopt_t kNotMake = std::nullopt;

// The machine of every case has 15 cores.
const WorkerCase kCases[] = {
    {"asked_for_wins_over_everything", 3, {"5", " -j8 --jobserver-auth=3,4", "6"}, 3},
    {"solver_jobs_wins_over_the_build", 0, {"5", " -j8 --jobserver-auth=3,4", "6"}, 5},
    {"solver_jobs_not_a_number_is_not_told", 0, {"many", " -j8", ""}, 8},
    {"follows_make_minus_j", 0, {"", " -j4 --jobserver-auth=3,4", ""}, 4},
    {"make_flags_first_then_the_parallel_level", 0, {"", " -j2", "9"}, 2},
    {"make_long_option", 0, {"", "--jobs=5", ""}, 5},
    {"make_letters_before_minus_j", 0, {"", "s -j6", ""}, 6},
    {"make_minus_j1", 0, {"", "s -j1", "4"}, 1},
    {"bare_minus_j_sets_no_limit", 0, {"", " -j --jobserver-auth=3,4", "4"}, 15},
    // A plain make runs one job at a time, whatever the environment says it should.
    {"make_without_jobs_runs_one", 0, {"", "s", "7"}, 1},
    {"make_with_no_flags_at_all_runs_one", 0, {"", "", ""}, 1},
    {"make_jobs_not_a_number", 0, {"", " -jx", "3"}, 3},
    {"parallel_level_outside_make", 0, {"", kNotMake, "12"}, 12},
    {"parallel_level_not_a_number", 0, {"", kNotMake, "abc"}, 15},
    {"parallel_level_zero", 0, {"", kNotMake, "0"}, 15},
    {"nothing_said_takes_every_core", 0, {"", kNotMake, ""}, 15},
};

class WorkerCountTest : public testing::TestWithParam<WorkerCase> {};

TEST_P(WorkerCountTest, FollowsTheBuildsJobCount) {
    const WorkerCase& c = GetParam();
    EXPECT_EQ(workerCount(c.asked, c.build, 15), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Solver, WorkerCountTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WorkerCase>& row) {
                             return std::string(row.param.name);
                         });

// With no source and a core count of 0, which std::thread::hardware_concurrency may return when it
// cannot tell, there must still be one worker.
TEST(WorkerCount, NeverFewerThanOne) {
    EXPECT_EQ(workerCount(0, {"", kNotMake, ""}, 0), 1);
}

}  // namespace
