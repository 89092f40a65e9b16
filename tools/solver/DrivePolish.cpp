/*
 * Improves a drive by hill climbing on its key changes. polishDrive scores the given drive, then
 * goes through the neighbours of the best one so far and takes the first that is better, starting
 * again from there. A Judge scores each candidate through noisyScore and counts the evaluations
 * spent. The climb ends when no neighbour is better, the evaluations run out, a stop is asked for
 * or the noisy replays are all parked.
 */
#include "DrivePolish.h"

#include <vector>

#include "StopRequest.h"

namespace {

// Shifts in frames. Since the first better neighbour wins, the larger steps get their chance
// before the fine ones.
constexpr int kShifts[] = {4, -4, 2, -2, 1, -1};

class Judge {
public:
    Judge(LevelRun& run, const LevelPlay& play, const PolishLimits& limits)
        : run_(run), play_(play), limits_(limits) {}

    int score(const Drive& drive) {
        ++evaluations_;
        return noisyScore(run_, play_, drive, limits_);
    }
    bool spent() const { return evaluations_ >= limits_.evaluations; }

private:
    LevelRun& run_;
    const LevelPlay& play_;
    const PolishLimits& limits_;
    int evaluations_ = 0;
};

// Every way to change the drive a little: one change moved (keeping its control's order), or
// one press dropped with its release.
std::vector<KeyChanges> neighbours(const KeyChanges& changes) {
    std::vector<KeyChanges> found;
    for (size_t c = 0; c < std::size(changes.frames); ++c) {
        const std::vector<int>& frames = changes.frames[c];
        for (size_t i = 0; i < frames.size(); ++i) {
            // Nothing moves before the level takes input: until then the program and this
            // process may see a held key differently (the opening panel is still being closed).
            const int lowest = i == 0 ? 0 : frames[i - 1] + 1;
            // Changes of one control stay strictly in order: with changes at 10, 20 and 30 the
            // middle one may go from 11 to 29. The last has no successor, so its bound lies far
            // beyond the largest shift.
            const int highest = i + 1 == frames.size() ? frames[i] + 1000 : frames[i + 1] - 1;
            for (const int shift : kShifts) {
                const int moved = frames[i] + shift;
                if (moved >= lowest && moved <= highest) {
                    KeyChanges next = changes;
                    next.frames[c][i] = moved;
                    found.push_back(std::move(next));
                }
            }
        }
        // Entries pair up as press and release, so the step is two; a last press without a release
        // is left alone.
        for (size_t i = 0; i + 1 < frames.size(); i += 2) {
            KeyChanges next = changes;
            next.frames[c].erase(next.frames[c].begin() + static_cast<long>(i),
                                 next.frames[c].begin() + static_cast<long>(i) + 2);
            found.push_back(std::move(next));
        }
    }
    return found;
}

}  // namespace

int noisyScore(LevelRun& run, const LevelPlay& play, const Drive& drive,
               const PolishLimits& limits) {
    // The exact replay comes first; its failure gives -1, which ranks below a drive that parks in
    // none of the noisy replays.
    return earnsThreeStars(run, play, drive)
               ? threeStarReplays(run, play, drive, limits.sigmaSeconds, limits.tries, limits.seed)
               : -1;
}

PolishOutcome polishDrive(LevelRun& run, const LevelPlay& play, const Drive& drive,
                          const PolishLimits& limits) {
    Judge judge(run, play, limits);
    PolishOutcome outcome;
    outcome.drive = drive;
    // This first score uses up one evaluation as well.
    outcome.before = outcome.after = judge.score(drive);
    KeyChanges best = keyChangesOf(drive);
    int bestKeys = keyEventCount(drive);
    // A drive that fails when played exactly is handed back as it came.
    bool improved = outcome.before >= 0;
    while (improved && !judge.spent() && outcome.after < limits.tries) {
        improved = false;
        for (const KeyChanges& next : neighbours(best)) {
            if (judge.spent() || stopAsked() != 0) {
                break;
            }
            const Drive candidate = driveOf(next);
            const int keys = keyEventCount(candidate);
            const int score = judge.score(candidate);
            // Each accepted step raises the score or keeps it with fewer keys, so the climb cannot
            // go round in circles. A candidate scoring -1 cannot get in, as outcome.after is at
            // least 0 here.
            if (score > outcome.after || (score == outcome.after && keys < bestKeys)) {
                best = next;
                bestKeys = keys;
                outcome.after = score;
                outcome.drive = candidate;
                improved = true;
                break;
            }
        }
    }
    return outcome;
}
