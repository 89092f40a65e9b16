#include "WorkerCount.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct WorkerCase {
    const char* name;
    int asked;
    std::string_view makeFlags;
    std::string_view parallelLevel;
    int expected;
};

// The machine of every case has 15 cores.
const WorkerCase kCases[] = {
    {"asked_for_wins_over_the_build", 3, " -j8 --jobserver-auth=3,4", "6", 3},
    {"follows_make_minus_j", 0, " -j4 --jobserver-auth=3,4", "", 4},
    {"make_flags_first_then_the_parallel_level", 0, " -j2", "9", 2},
    {"make_long_option", 0, "--jobs=5", "", 5},
    {"make_letters_before_minus_j", 0, "s -j6", "", 6},
    {"bare_minus_j_sets_no_limit", 0, " -j --jobserver-auth=3,4", "4", 15},
    {"make_without_jobs_falls_to_the_parallel_level", 0, "s", "7", 7},
    {"parallel_level_alone", 0, "", "12", 12},
    {"parallel_level_not_a_number", 0, "", "abc", 15},
    {"parallel_level_zero", 0, "", "0", 15},
    {"nothing_said_takes_every_core", 0, "", "", 15},
    {"make_jobs_not_a_number", 0, " -jx", "3", 3},
};

class WorkerCountTest : public testing::TestWithParam<WorkerCase> {};

TEST_P(WorkerCountTest, FollowsTheBuildsJobCount) {
    const WorkerCase& c = GetParam();
    EXPECT_EQ(workerCount(c.asked, c.makeFlags, c.parallelLevel, 15), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Solver, WorkerCountTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WorkerCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(WorkerCount, NeverFewerThanOne) {
    EXPECT_EQ(workerCount(0, "", "", 0), 1);
}

}  // namespace
