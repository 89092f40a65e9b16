/*
 * Builds the Markdown page that lists all 60 levels, one table row each, from the results of the
 * drives. For each level it looks up a day and a night result, reads the layout name from the
 * content pack and takes the par time from the game. Results that are absent or not found still
 * get their cells, filled with a placeholder, so the table keeps its shape whatever rows are
 * passed in.
 */
#include "LevelTable.h"

#include <cstdio>
#include <sstream>

#include "engine/FileRules.h"
#include "gameplay/LevelFace.h"

namespace {

// The layout named in the level file's heading comment: "World 1, level 3 (turn): ...".
std::string layoutOf(const std::string& contentDir, int world, int level) {
    // A file that cannot be read becomes an empty text, which has no brackets and so ends as "?".
    // Otherwise the first bracketed words anywhere in the file are taken: "level 3 (turn)" gives
    // "turn".
    const std::string s =
        engine::readPackFile(contentDir + "/480", LevelFace::FilePath(world, level))
            .bytes.value_or(std::string());
    const size_t open = s.find('(');
    const size_t close = s.find(')', open);
    return open == std::string::npos || close == std::string::npos
               ? "?"
               : s.substr(open + 1, close - open - 1);
}

// Returns the first match, or nullptr when that play has no row; the pointer goes into the
// caller's vector and holds only while that stays unchanged.
const TableRow* find(const std::vector<TableRow>& rows, int index, bool night) {
    for (const TableRow& r : rows) {
        if (r.index == index && r.night == night) {
            return &r;
        }
    }
    return nullptr;
}

// Rounds to the given number of decimals: 87.6 with 0 decimals gives "88".
std::string cell(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// The number of tries is only printed in the text; the shares come ready made in the rows.
std::string levelTable(const std::string& contentDir, const std::vector<TableRow>& rows,
                       int tries) {
    std::ostringstream out;
    // The 10 % stated here for the night par is the same figure as the factor 1.1 in the rows
    // below, so the two must change together.
    out << "# Levels\n\n"
        << "Every level of the generated content pack, proven by `velmora-solver`: a drive that\n"
        << "parks with three stars and no crash, found by playing the game's own frame update\n"
        << "and kept in the built pack as `solutions/<world>-<level>-day.script` and\n"
        << "`...-night.script`. Times are the level clock when the car parks; the share is of\n"
        << "the par time (by night the par is 10 % longer; three stars need at most 140 %).\n"
        << "Clearance is the narrowest gap between the car and an obstacle along the drive, in\n"
        << "level pixels; changes counts the switches between driving forwards and backing up.\n"
        << "Lot room is how far the parked car's nearest corner stands inside the lot, in level\n"
        << "pixels; keys counts the drive's presses and releases. The last two columns play each\n"
        << "drive " << tries
        << " times as a person would, every press and release early or late by Gaussian\n"
        << "noise of 33, 67 and 100 ms, and give the share that still parks with three stars and\n"
        << "no crash (the same seeds on every build).\n"
        << "The build writes this table again from the drives it proves, and a test checks that\n"
        << "this copy is current.\n\n"
        << "| World | Level | Layout | Par (s) | Day (s) | Day share | Night (s) | Night share "
        << "| Clearance day / night (px) | Changes day / night | Lot room day / night (px) "
        << "| Keys day / night | Three stars at 33 / 67 / 100 ms, day | ... night |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int index = 1; index <= 60; ++index) {
        // Undoes LevelPlay::index(): 27 gives 26 / 20 + 1 = world 2 and 26 % 20 + 1 = level 7.
        const int world = (index - 1) / 20 + 1, level = (index - 1) % 20 + 1;
        const int par = LevelFace::ParSeconds(world, level);
        const TableRow* day = find(rows, index, false);
        const TableRow* night = find(rows, index, true);
        auto time = [](const TableRow* r) {
            return r && r->found ? cell(r->seconds, 0) : std::string("none");
        };
        // A drive of 72 s against a par of 60 s shows 120 %; by night the par passed in is 66 s,
        // and the same time shows 109 %.
        auto share = [](const TableRow* r, double parSeconds) {
            return r && r->found ? cell(100.0 * r->seconds / parSeconds, 0) + " %"
                                 : std::string("-");
        };
        auto clearance = [](const TableRow* r) {
            return r && r->found ? cell(r->clearance, 1) : std::string("-");
        };
        auto changes = [](const TableRow* r) {
            return r && r->found ? std::to_string(r->directionChanges) : std::string("-");
        };
        auto room = [](const TableRow* r) {
            return r && r->found ? cell(r->lotRoom, 1) : std::string("-");
        };
        auto keys = [](const TableRow* r) {
            return r && r->found ? std::to_string(r->keyEvents) : std::string("-");
        };
        // The three entries follow the order of the noise steps in the heading, as fractions of
        // one: 1, 0.95 and 0.8 print as "100 / 95 / 80 %".
        auto shares = [](const TableRow* r) {
            if (r == nullptr || !r->found) {
                return std::string("-");
            }
            return cell(100.0 * r->shares[0], 0) + " / " + cell(100.0 * r->shares[1], 0) + " / " +
                   cell(100.0 * r->shares[2], 0) + " %";
        };
        // The cells must keep the order and number of the heading's columns. The par column shows
        // the day value for both plays, and a level with only a day result gets a dash after the
        // slash in the paired cells.
        out << "| " << world << " | " << level << " | " << layoutOf(contentDir, world, level)
            << " | " << par << " | " << time(day) << " | " << share(day, par) << " | "
            << time(night) << " | " << share(night, par * 1.1) << " | " << clearance(day) << " / "
            << clearance(night) << " | " << changes(day) << " / " << changes(night) << " | "
            << room(day) << " / " << room(night) << " | " << keys(day) << " / " << keys(night)
            << " | " << shares(day) << " | " << shares(night) << " |\n";
    }
    return out.str();
}
