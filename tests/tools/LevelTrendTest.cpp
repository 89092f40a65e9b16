// Difficulty rises through each world, as the levels table shows it:
//  - within a world, each level asks for at least as long a drive as the earlier levels of its
//    layout: the drive (the longer of day and night) takes no fewer whole seconds than the
//    longest of them;
//  - no level asks for much more of its par than the levels of its layout do: its share (the
//    larger of day and night) stays within ten points or half again of the layout's median
//    share over all three worlds, whichever is more.
// The narrowest clearance is no measure of a level: the search does not keep away from
// obstacles, and the lots are longer than the car, so where the drive stops in the lot sets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TableRow {
    int world = 0;
    int level = 0;
    std::string layout;
    int seconds = 0;  // the longer drive of day and night
    int share = 0;    // the larger share of the par, in percent
};

std::vector<TableRow> readTable(const std::string& text) {
    static const std::regex row(
        R"(\| (\d) \| (\d+) \| (\w+) \| \d+ \| (\d+) \| (\d+) % \| (\d+) \| (\d+) % \| )"
        R"([\d.]+ / [\d.]+ \| \d+ / \d+ \|.*)");
    std::vector<TableRow> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            rows.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3],
                            std::max(std::stoi(m[4]), std::stoi(m[6])),
                            std::max(std::stoi(m[5]), std::stoi(m[7]))});
        }
    }
    return rows;
}

std::string name(const TableRow& r) {
    return std::to_string(r.world) + "-" + std::to_string(r.level) + " (" + r.layout + ")";
}

double median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Every level that breaks the trend, with what it broke; the rows in level order.
std::vector<std::string> trendBreaks(const std::vector<TableRow>& rows) {
    std::vector<std::string> breaks;
    std::map<std::pair<int, std::string>, const TableRow*> hardest;
    for (const TableRow& r : rows) {
        const TableRow*& before = hardest[{r.world, r.layout}];
        if (before == nullptr) {
            before = &r;
            continue;
        }
        if (r.seconds < before->seconds) {
            breaks.push_back(name(r) + ": " + std::to_string(r.seconds) + " s, shorter than " +
                             std::to_string(before->seconds) + " s of " + name(*before));
        } else {
            before = &r;
        }
    }
    std::map<std::string, std::vector<int>> shares;
    for (const TableRow& r : rows) {
        shares[r.layout].push_back(r.share);
    }
    for (const TableRow& r : rows) {
        const double m = median(shares[r.layout]);
        const double most = std::max(m + 10.0, 1.5 * m);
        if (r.share > most) {
            std::ostringstream why;
            why << name(r) << ": " << r.share << " % of its par, more than " << most
                << " % (median " << m << " %)";
            breaks.push_back(why.str());
        }
    }
    return breaks;
}

std::string table(const std::vector<std::string>& rows) {
    std::string text = "| World | Level | Layout | Par (s) | ... |\n|---|---|\n";
    for (const std::string& r : rows) {
        text += r + "\n";
    }
    return text;
}

TEST(LevelTrend, RulesCatchEachKindOfBreak) {
    const std::string bay1 = "| 1 | 3 | bay | 25 | 3 | 12 % | 3 | 11 % | 70.0 / 70.0 | 2 / 2 |";
    const std::string maze1 = "| 1 | 5 | maze | 50 | 15 | 30 % | 15 | 27 % | 1.2 / 1.2 | 4 / 4 |";
    const std::string bay2 = "| 1 | 7 | bay | 25 | 3 | 12 % | 4 | 15 % | 9.0 / 9.0 | 2 / 2 |";
    const std::string maze2 = "| 1 | 9 | maze | 60 | 20 | 33 % | 19 | 29 % | 1.2 / 1.2 | 4 / 4 |";
    const std::string nextWorld = "| 2 | 1 | bay | 25 | 2 | 8 % | 2 | 7 % | 90.0 / 90.0 | 2 / 2 |";
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> breaks;
    };
    const Case cases[] = {
        {"longer drives, a new world starting short", {bay1, maze1, bay2, maze2, nextWorld}, {}},
        {"a drive as long as the longest before",
         {bay1, bay2, "| 1 | 8 | bay | 25 | 4 | 16 % | 3 | 11 % | 9.0 / 9.0 | 2 / 2 |"},
         {}},
        {"a drive shorter than an earlier one of its layout, by night",
         {bay1, bay2, maze1, "| 1 | 11 | bay | 25 | 3 | 12 % | 3 | 11 % | 9.0 / 9.0 | 2 / 2 |"},
         {"1-11 (bay): 3 s, shorter than 4 s of 1-7 (bay)"}},
        {"a share of its par far over the layout's",
         {bay1, bay2, "| 1 | 12 | bay | 10 | 4 | 40 % | 4 | 36 % | 9.0 / 9.0 | 2 / 2 |"},
         {"1-12 (bay): 40 % of its par, more than 25 % (median 15 %)"}},
        {"half again over a large median share",
         {maze1, maze2, "| 1 | 13 | maze | 40 | 19 | 48 % | 20 | 45 % | 1.2 / 1.2 | 4 / 4 |",
          "| 1 | 14 | maze | 44 | 20 | 45 % | 20 | 41 % | 1.2 / 1.2 | 4 / 4 |",
          "| 1 | 15 | maze | 30 | 22 | 73 % | 22 | 67 % | 1.2 / 1.2 | 4 / 4 |"},
         {"1-15 (maze): 73 % of its par, more than 67.5 % (median 45 %)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trendBreaks(readTable(table(c.rows))), c.breaks) << c.what;
    }
}

TEST(LevelTrend, EveryWorldGetsHarderInTheLevelsTable) {
    std::ifstream in(VELMORA_LEVELS_TABLE);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<TableRow> rows = readTable(text.str());
    ASSERT_EQ(rows.size(), 60u) << VELMORA_LEVELS_TABLE;
    std::string all;
    for (const std::string& b : trendBreaks(rows)) {
        all += "\n  " + b;
    }
    EXPECT_EQ(all, "") << "levels that break the trend of their world:" << all;
}

}  // namespace
