/*
 * Turns a worker and a step number into one level result, saves it through clsMain, and compares a
 * store with the steps reported done. stepOf depends on nothing but its arguments, so the ledger
 * keeps bare step numbers and check rebuilds every result from them; writer and checker must
 * therefore use the same worker count. done and killed fill two lists, certain steps and possible
 * ones, and check turns these into a lower and an upper bound for each record.
 */
#include "DurabilitySteps.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "services/clsMain.h"

namespace durability {

namespace {

const char* const kKeys[] = {"world1day", "world1night"};
const int kOpenAttempts = 5;

// What the steps allow for one level of one key. The best values come from certain steps and set
// the minimum; the possible values also take in the steps cut off by a kill.
struct Expected {
    bool needed = false;
    int bestScore = 0;
    int bestStars = 0;
    // Starts with 0, so a level that was unlocked but has no result yet passes the final check.
    std::set<int> possibleScores{0};
    int possibleStars = 0;
    bool possible = false;
};

}  // namespace

// Worker 1 of 3 at step 9 gets world1night, level 1 + 1 + 3 * (4 % 7) = 14, score 29, 2 stars and
// the world unlock. Scores differ between workers as long as worker is below workers.
Step stepOf(int worker, int workers, int step) {
    Step s;
    s.key = kKeys[step % 2];
    // How many of the levels 1 to 20 fall to this worker: of 3 workers, 0 and 1 have 7 and worker
    // 2 has 6. Taking the remainder by it keeps the level at 20 or below.
    const int levelsOfWorker = (19 - worker % 20) / workers + 1;
    s.level = 1 + worker % 20 + workers * (step / 2 % levelsOfWorker);
    s.score = step * workers + worker + 1;
    s.stars = 1 + (step + worker) % 3;
    s.unlocksWorld = step % 10 == 9;
    return s;
}

void save(const Step& s) {
    clsMain::SetLevelDataArray(s.key, {"unlocked", clsMain::ToString(s.score),
                                       clsMain::ToString(s.stars), clsMain::ToString(s.level)});
    // Level 20 has no next level. With several workers the next level belongs to another one, so
    // two processes change the same record.
    if (s.level < 20) {
        clsMain::UnlockThisLevel(s.key, clsMain::ToString(s.level + 1));
    }
    if (s.unlocksWorld) {
        clsMain::SaveData("isworld2unlocked", "y");
    }
}

// The last step is kept apart from the list because killed() derives the uncertain step from it.
void Ledger::done(int worker, int step) {
    done_[worker].push_back(step);
    last_[worker] = step;
}

// Leaves out the steps in maybe_, which nobody reported done.
int Ledger::committed() const {
    int n = 0;
    for (const auto& steps : done_) {
        n += static_cast<int>(steps.size());
    }
    return n;
}

std::vector<std::string> Ledger::check(const std::string& dir, bool final) const {
    std::vector<std::string> failures;
    std::map<std::pair<std::string, int>, Expected> expected;
    bool worldNeeded = false;
    bool worldPossible = false;
    // Adds one step to the bounds. Score and stars are raised separately, so a record may join the
    // score of one step with the stars of another.
    auto note = [&](int worker, int step, bool certain) {
        const Step s = stepOf(worker, workers_, step);
        Expected& result = expected[{s.key, s.level}];
        result.possible = true;
        result.possibleScores.insert(s.score);
        result.possibleStars = std::max(result.possibleStars, s.stars);
        if (s.level < 20) {
            Expected& next = expected[{s.key, s.level + 1}];
            next.possible = true;
            // A certain result also makes the next level's record mandatory, even if no step saved
            // a result there.
            next.needed = next.needed || certain;
        }
        worldPossible = worldPossible || s.unlocksWorld;
        if (certain) {
            result.needed = true;
            result.bestScore = std::max(result.bestScore, s.score);
            result.bestStars = std::max(result.bestStars, s.stars);
            worldNeeded = worldNeeded || s.unlocksWorld;
        }
    };
    for (int w = 0; w < workers_; ++w) {
        for (int step : done_[w]) {
            note(w, step, true);
        }
        for (int step : maybe_[w]) {
            note(w, step, false);
        }
    }

    std::vector<std::string> logged;
    // The sink holds a reference to the local list, so it has to be removed before this method
    // returns.
    engine::setLogSink([&](engine::LogLevel, std::string_view tag, std::string_view message) {
        logged.push_back(std::string(tag) + ": " + std::string(message));
    });
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // Mid-run, the live workers may hold the write lock past the open's wait on a loaded
    // machine; a busy store is no lost record, so the check waits its turn a few times.
    bool opened = store.open(dir);
    for (int attempt = 1; !opened && !final && attempt < kOpenAttempts; ++attempt) {
        store.close();
        // Drops what the failed attempt logged; otherwise a store that was merely busy would count
        // as a failure below.
        logged.clear();
        opened = store.open(dir);
    }
    if (!opened) {
        failures.push_back("the store does not open on its file");
    }
    std::map<std::pair<std::string, int>, std::vector<std::string>> stored;
    for (const char* key : kKeys) {
        for (const std::string& entry : clsMain::GetDataArray(key)) {
            const std::vector<std::string> fields = clsMain::SplitStringByComma(entry);
            // A wrong field count gives level 0, which the range test rejects. Writing the number
            // back and comparing it also rejects a level spelt 07.
            const int level = fields.size() == 4 ? clsMain::ToInt(fields[3]) : 0;
            if (fields.size() != 4 || fields[0] != "unlocked" || level < 1 || level > 20 ||
                fields[3] != clsMain::ToString(level)) {
                failures.push_back(std::string(key) + ": torn record \"" + entry + "\"");
            } else if (!stored.emplace(std::make_pair(std::string(key), level), fields).second) {
                failures.push_back(std::string(key) + ": two records of level " + fields[3]);
            }
        }
    }
    for (const auto& [where, fields] : stored) {
        const std::string name = where.first + " level " + std::to_string(where.second);
        auto it = expected.find(where);
        // Live workers may have saved steps still unread in their pipes, so mid-run a higher value
        // or an unknown record is no failure.
        if (!final) {
            if (it != expected.end() && (clsMain::ToInt(fields[1]) < it->second.bestScore ||
                                         clsMain::ToInt(fields[2]) < it->second.bestStars)) {
                failures.push_back(name + ": best " + fields[1] + "/" + fields[2] +
                                   " below the committed " + std::to_string(it->second.bestScore) +
                                   "/" + std::to_string(it->second.bestStars));
            }
            continue;
        }
        if (it == expected.end() || !it->second.possible) {
            failures.push_back(name + ": a record no step wrote");
            continue;
        }
        const Expected& e = it->second;
        const int score = clsMain::ToInt(fields[1]);
        const int stars = clsMain::ToInt(fields[2]);
        if (score < e.bestScore || stars < e.bestStars) {
            failures.push_back(name + ": best " + fields[1] + "/" + fields[2] +
                               " below the committed " + std::to_string(e.bestScore) + "/" +
                               std::to_string(e.bestStars));
        }
        // Worker 0 of 3 saves level 1 by day at steps 0, 14 and 28 with scores 1, 43 and 85. If 28
        // was cut off by the kill, 43 and 85 pass and 1 is too low.
        if (e.possibleScores.count(score) == 0 || stars > e.possibleStars) {
            failures.push_back(name + ": best " + fields[1] + "/" + fields[2] +
                               " that no step saved");
        }
    }
    for (const auto& [where, e] : expected) {
        if (e.needed && stored.count(where) == 0) {
            failures.push_back(where.first + " level " + std::to_string(where.second) +
                               ": committed record lost");
        }
    }
    const std::string world = clsMain::GetData("isworld2unlocked");
    // A certain unlock requires the flag in both modes. The final check also refuses a flag that
    // no step could have set.
    if ((worldNeeded && world != "y") ||
        (final && !world.empty() && (world != "y" || !worldPossible))) {
        failures.push_back("world 2 unlock flag is \"" + world + "\"");
    }
    // Closed while the sink is still in place, so lines logged by closing count too. The caller
    // forks the next worker after a mid-run check, and the child must not start with this store
    // open.
    store.close();
    engine::setLogSink(nullptr);
    for (const std::string& line : logged) {
        failures.push_back("store logged: " + line);
    }
    return failures;
}

}  // namespace durability
