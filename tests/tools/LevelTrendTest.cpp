// Difficulty rises through each world as a player meets it, as the levels table shows it:
//  - within a world, no level of a layout parks with three stars under a player's timing
//    noise (67 ms) more than ten points more often than the level of that layout before it;
//    a level's share is the mean of its day and night plays;
//  - every level's three-star time (1.4 times its par, by night 10 % longer) leaves room for
//    its drive (the longer of day and night) and one three-second hesitation.
// The solver's drive time and clearance are no measure of a level: they are the line the solver
// took, which it chooses for a player's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TableRow {
    int world = 0;
    int level = 0;
    std::string layout;
    int par = 0;
    int seconds = 0;     // the longer drive of day and night
    double share = 0.0;  // three stars under 67 ms of noise, mean of day and night, in percent
};

std::vector<TableRow> readTable(const std::string& text) {
    static const std::regex row(
        R"(\| (\d) \| (\d+) \| (\w+) \| (\d+) \| (\d+) \| \d+ % \| (\d+) \| \d+ % \| .*)"
        R"(\| \d+ / (\d+) / \d+ % \| \d+ / (\d+) / \d+ % \|)");
    std::vector<TableRow> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            rows.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3], std::stoi(m[4]),
                            std::max(std::stoi(m[5]), std::stoi(m[6])),
                            (std::stoi(m[7]) + std::stoi(m[8])) / 2.0});
        }
    }
    return rows;
}

std::string name(const TableRow& r) {
    return std::to_string(r.world) + "-" + std::to_string(r.level) + " (" + r.layout + ")";
}

// Every level that breaks the trend, with what it broke; the rows in level order.
std::vector<std::string> trendBreaks(const std::vector<TableRow>& rows) {
    std::vector<std::string> breaks;
    std::map<std::pair<int, std::string>, const TableRow*> before;
    for (const TableRow& r : rows) {
        const TableRow*& last = before[{r.world, r.layout}];
        if (last != nullptr && r.share > last->share + 10.0) {
            std::ostringstream why;
            why << name(r) << ": three stars " << r.share << " % of the time, more than "
                << last->share << " % of " << name(*last) << " and ten points";
            breaks.push_back(why.str());
        }
        last = &r;
        if (r.seconds + 3.0 > 1.4 * r.par) {
            std::ostringstream why;
            why << name(r) << ": a " << r.seconds << " s drive and a 3 s hesitation miss the "
                << 1.4 * r.par << " s of three stars";
            breaks.push_back(why.str());
        }
    }
    return breaks;
}

// A row of the table: world, level, layout, par, drive time and the shares at 67 ms by day and
// by night; the columns between are left as the table has them.
std::string row(int world, int level, const char* layout, int par, int seconds, int day,
                int night) {
    std::ostringstream out;
    out << "| " << world << " | " << level << " | " << layout << " | " << par << " | " << seconds
        << " | 5 % | " << seconds << " | 5 % | 9.0 / 9.0 | 2 / 2 | 3.0 / 3.0 | 4 / 4 | 90 / " << day
        << " / 50 % | 90 / " << night << " / 50 % |";
    return out.str();
}

TEST(LevelTrend, RulesCatchEachKindOfBreak) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> breaks;
    };
    const Case cases[] = {
        {"shares falling through a world, a new world starting high",
         {row(1, 3, "bay", 25, 3, 80, 70), row(1, 5, "maze", 50, 15, 30, 20),
          row(1, 7, "bay", 25, 3, 60, 50), row(2, 1, "bay", 25, 2, 90, 90)},
         {}},
        {"a rise of ten points exactly",
         {row(1, 3, "bay", 25, 3, 50, 50), row(1, 7, "bay", 25, 3, 60, 60)},
         {}},
        {"a later level of the layout parked more often",
         {row(1, 3, "bay", 25, 3, 50, 40), row(1, 5, "maze", 50, 15, 90, 90),
          row(1, 7, "bay", 25, 3, 70, 50)},
         {"1-7 (bay): three stars 60 % of the time, more than 45 % of 1-3 (bay) and ten points"}},
        {"no room for a hesitation in the three-star time",
         {row(1, 3, "bay", 10, 12, 50, 50)},
         {"1-3 (bay): a 12 s drive and a 3 s hesitation miss the 14 s of three stars"}},
    };
    for (const Case& c : cases) {
        std::string table = "| World | Level | Layout | Par (s) | ... |\n|---|---|\n";
        for (const std::string& r : c.rows) {
            table += r + "\n";
        }
        EXPECT_EQ(trendBreaks(readTable(table)), c.breaks) << c.what;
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
