#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// The steps the durability workers save and the ledger that checks the store against them.
namespace durability {

// One level result, saved the way the level end saves it.
struct Step {
    std::string key;
    int level = 0;
    int score = 0;
    int stars = 0;
    bool unlocksWorld = false;
};

// Every worker writes the same two keys, so their changes meet, each on levels of its own, so
// that no other worker's later step repairs a record one lost; scores grow with the step.
Step stepOf(int worker, int workers, int step);

// The result, the next level's unlock and now and then the next world's, through clsMain.
void save(const Step& step);

class Ledger {
public:
    explicit Ledger(int workers)
        : workers_(workers), last_(workers, -1), done_(workers), maybe_(workers) {}

    void started(int worker, int firstStep) { last_[worker] = firstStep - 1; }
    void done(int worker, int step);
    // The last step this worker's current process reported done (one before its first if none).
    int lastDone(int worker) const { return last_[worker]; }
    // The step after lastDone may have been committed when the process was killed.
    void killed(int worker) { maybe_[worker].push_back(last_[worker] + 1); }
    int committed() const;

    // Opens the store in dir and lists every way it differs from the reported steps. While
    // workers still run (final false) it checks only that nothing reported done is missing.
    std::vector<std::string> check(const std::string& dir, bool final) const;

private:
    int workers_;
    std::vector<int> last_;
    std::vector<std::vector<int>> done_;
    std::vector<std::vector<int>> maybe_;
};

}  // namespace durability
