// velmora-solver: proves every level of a content pack by playing it on the game's own code.
//   velmora-solver --content <folder> [--jobs N] [--only <play>,...] [--table <md>] [--tries N]
// finds, on N worker processes (unless told, as many as the build it runs in runs at once, else
// one per core; with one, in its own process), a three-star drive for each of the 120 plays (60
// levels by day and by night), checks it by playing it again from the opening, and writes it to
// <folder>/solutions/<play>.script. It then plays each drive `--tries` times (100 unless told)
// with a player's timing noise on every key, and counts how often it still earns three stars.
// It fails, naming the play, when one has no such drive.
//   velmora-solver --content <folder> --replay <script> --level <play>
// plays a key script from the opening of a level and prints what it earned.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "DrivePolish.h"
#include "DriveProof.h"
#include "KeyScript.h"
#include "LevelTable.h"
#include "StopRequest.h"
#include "TimingNoise.h"
#include "WorkerCount.h"
#include "engine/CommandLine.h"
#include "engine/FileRules.h"
#include "gameplay/LevelFace.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string content;
    std::string table;
    std::string only;
    std::string replay;
    std::string level;
    int jobs = 0;
    int tries = 100;
    int polish = 100;
    int candidates = 6;
    int noise = 0;  // with --replay: milliseconds of timing noise to play the script with
};

const char* const kUsage =
    "usage: velmora-solver --content <folder> [--jobs N (0: as the build's -j, else one per core)] "
    "[--only <w>-<l>[-day|-night][,...]] [--table <file.md>] [--tries N (100)] [--polish N (100)] "
    "[--candidates N (6)]\n"
    "       velmora-solver --content <folder> --replay <script> --level <w>-<l>[-day|-night]\n"
    "                      [--noise MS --tries N]: N replays with MS of timing noise, and how\n"
    "                      the ones that miss three stars end\n";

// Input the solver cannot follow: one line, exit 2.
int refuse(const std::string& problem) {
    std::cerr << "velmora-solver: " << problem << "\n";
    return 2;
}

// Reads the command line into `o`; nullopt when the solver goes on, else its exit code.
std::optional<int> readArguments(int argc, char** argv, Options& o) {
    engine::CommandLine line("velmora-solver", kUsage, VELMORA_VERSION);
    line.text("--content", o.content);
    line.text("--table", o.table);
    line.text("--only", o.only);
    line.text("--replay", o.replay);
    line.text("--level", o.level);
    line.number("--jobs", o.jobs, 0, 1024);
    line.number("--tries", o.tries, 0, 100000);
    line.number("--polish", o.polish, 0, 100000);
    line.number("--candidates", o.candidates, 1, 64);
    line.number("--noise", o.noise, 0, 1000);
    if (const std::optional<int> done = line.run(argc, argv)) {
        return done;
    }
    if (o.content.empty()) {
        return line.refuse("--content is required");
    }
    // A folder that is no content pack is refused before anything is written into it.
    if (const std::string problem = engine::folderProblem(o.content + "/480"); !problem.empty()) {
        return line.refuse(problem == engine::kMissingFolder
                               ? "no resource directory 480 under " + engine::shownPath(o.content)
                               : "cannot use the content folder " + engine::shownPath(o.content) +
                                     ": " + problem);
    }
    return std::nullopt;
}

// A stop request (SIGTERM, SIGINT) ends the workers, or the play running in this process at its
// next step; the solver then removes the scratch stores and ends with the signal's exit code
// instead of leaving them in the temporary folder.
constexpr int kMaxWorkers = 128;
pid_t workerPids[kMaxWorkers];
volatile std::sig_atomic_t workersStarted = 0;

void onStopRequest(int signal) {
    askToStop(signal);
    for (int i = 0; i < workersStarted; ++i) {
        kill(workerPids[i], SIGTERM);
    }
}

void handleStopRequests(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the wait for results returns at once.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

std::string scratchStoreOf(pid_t pid) {
    return (fs::temp_directory_path() / ("velmora-solver-" + std::to_string(pid))).string();
}

std::string scratchStore() {
    return scratchStoreOf(getpid());
}

int frameBudget(const LevelPlay& play) {
    float par = static_cast<float>(LevelFace::ParSeconds(play.world, play.level));
    if (play.night) {
        par = par * 1.1f;
    }
    // Three stars up to 1.4 times the par; the level clock ticks in whole seconds, so keep one
    // second in hand.
    return static_cast<int>((1.4f * par - 1.f) * 60.f);
}

// The searches tried in turn: first those that keep room to spare round the obstacles and in the
// lot, with moves of several lengths (a person holds a key a while, and each length finds another
// line for the choice among them; the roomiest give up sooner where there is no such line); then
// from quick and coarse to slow and fine.
const SearchLimits kAttempts[] = {
    {0, 20000, 15, 6.f, 6.f, 2.5f, 10.f, 0.6f},
    {0, 20000, 24, 6.f, 6.f, 2.5f, 10.f, 0.6f},
    {0, 8000, 15, 6.f, 6.f, 2.5f, 20.f, 0.8f},
    {0, 8000, 20, 6.f, 6.f, 2.5f, 16.f, 0.7f},
    {0, 8000, 30, 6.f, 6.f, 2.5f, 10.f, 0.6f},
    {0, 8000, 10, 6.f, 6.f, 2.5f, 10.f, 0.6f},
    {0, 20000, 15, 6.f, 6.f, 2.5f},
    {0, 20000, 24, 6.f, 6.f, 2.5f},
    {0, 20000, 12, 6.f, 6.f, 2.5f},
    {0, 6000, 6, 6.f, 6.f, 2.5f},
    {0, 20000, 8, 8.f, 8.f, 3.f},
    {0, 30000, 4, 4.f, 4.f, 1.8f},
    {0, 60000, 5, 5.f, 3.f, 1.3f},
    {0, 60000, 6, 3.f, 2.f, 2.f},
};

// The timing noise a proof plays each drive with, in seconds: a careful player's hand, an
// ordinary one, and a hurried one.
constexpr int kNoiseLevels = 3;
constexpr double kNoiseSigmas[kNoiseLevels] = {0.033, 0.067, 0.100};

struct Solved {
    int index = 0;
    bool night = false;
    bool found = false;
    int attempts = 0;
    int expanded = 0;
    double seconds = 0.0;
    double cpuSeconds = 0.0;  // of the play's own process: the figure that load does not stretch
    DriveProof proof;
    int keyEvents = 0;
    int polishedFrom = 0, polishedTo = 0;  // noisy replays parked before and after polishing
    float shares[kNoiseLevels] = {};       // three-star share of jittered replays, by noise level
};

double cpuClock() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The noisy replays a drive is polished against: fewer and other than the table's.
constexpr int kPolishTries = 20;
constexpr double kPolishSigma = 0.067;

// What the searches found for a play: a drive that parks with three stars and the proof of it.
struct Candidate {
    Drive drive;
    DriveProof proof;
    int score = -1;  // noisy replays it parks, of kPolishTries
    int keys = 0;
};

// A drive worth keeping: three stars with no crash, a pixel of room in the lot, the car never
// under a picture drawn above it (that would hide it from the player), and the quick replay the
// noise is measured with parking it too.
bool keepable(LevelRun& run, const LevelPlay& play, const Drive& drive, DriveProof& proof) {
    proof = proveDrive(run, play, heldOf(drive),
                       drive.startFrame + static_cast<int>(drive.frames.size()) + kSettleFrames);
    if (!proof.threeStars() || proof.lotRoom < kLotRoom || proof.underOverlay > 0) {
        if (std::getenv("VELMORA_SOLVER_TRACE") != nullptr) {
            std::fprintf(stderr,
                         "proof of %s: parked %d, %d stars, %d crashes, %.0f s, %.2f px "
                         "inside the lot, %d frames under a picture\n",
                         play.name().c_str(), proof.parked, proof.stars, proof.crashes,
                         proof.levelTime, proof.lotRoom, proof.underOverlay);
        }
        return false;
    }
    if (!earnsThreeStars(run, play, drive)) {
        std::fprintf(stderr,
                     "velmora-solver: %s: the quick replay does not park the drive the proof "
                     "parked\n",
                     play.name().c_str());
        return false;
    }
    return true;
}

Solved solvePlay(const LevelPlay& play, const fs::path& out, const Options& o) {
    const auto began = std::chrono::steady_clock::now();
    const double cpuBegan = cpuClock();
    Solved solved;
    solved.index = play.index();
    solved.night = play.night;
    LevelRun run;
    const PolishLimits judged{
        o.polish, kPolishTries, kPolishSigma,
        static_cast<uint32_t>(7777 + play.index() * 2 + (play.night ? 1 : 0))};
    // Among the drives the searches find, the one a person parks most often, with fewer keys
    // between equals.
    std::optional<Candidate> best;
    int found = 0;
    for (SearchLimits limits : kAttempts) {
        if (found >= o.candidates || stopAsked() != 0) {
            break;
        }
        ++solved.attempts;
        limits.frameBudget = frameBudget(play);
        if (!run.open(play)) {
            break;
        }
        const int start = run.untilStarted();
        if (start < 0) {
            break;
        }
        const SearchOutcome outcome = searchDrive(run, start, limits);
        solved.expanded += outcome.expanded;
        Candidate candidate{outcome.drive, {}, 0, keyEventCount(outcome.drive)};
        if (!outcome.found || !keepable(run, play, candidate.drive, candidate.proof)) {
            continue;
        }
        ++found;
        candidate.score = o.candidates > 1 ? noisyScore(run, play, candidate.drive, judged) : 0;
        if (!best || candidate.score > best->score ||
            (candidate.score == best->score && candidate.keys < best->keys)) {
            best = std::move(candidate);
        }
    }
    // A play cut short by a stop is no result: its drive is not written.
    if (best && stopAsked() == 0) {
        if (o.polish > 0) {
            const PolishOutcome polished = polishDrive(run, play, best->drive, judged);
            solved.polishedFrom = polished.before;
            solved.polishedTo = polished.after;
            DriveProof again;
            if (polished.after > polished.before && keepable(run, play, polished.drive, again)) {
                best->drive = polished.drive;
                best->proof = again;
            }
        }
        solved.found = true;
        solved.proof = best->proof;
        solved.keyEvents = keyEventCount(best->drive);
        for (int n = 0; n < kNoiseLevels; ++n) {
            const auto seed =
                static_cast<uint32_t>(play.index() * 2 + (play.night ? 1 : 0) + n * 1000);
            solved.shares[n] =
                threeStarShare(run, play, best->drive, kNoiseSigmas[n], o.tries, seed);
        }
        if (stopAsked() != 0) {
            solved.found = false;
            return solved;
        }
        std::ostringstream heading;
        heading << "World " << play.world << ", level " << play.level << " by "
                << (play.night ? "night" : "day") << ": parks with 3 stars in "
                << static_cast<int>(best->proof.levelTime) << " s.\n"
                << "Play it with: velmora --level " << play.name() << " --script <this file>";
        std::ofstream file(out / (play.name() + ".script"), std::ios::binary);
        file << writeKeyScript(best->drive, heading.str(), run.offerButton(), run.offerTapFrame());
    }
    solved.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    solved.cpuSeconds = cpuClock() - cpuBegan;
    return solved;
}

// Plays a script's drive `--tries` times with timing noise and tells how the tries ended:
// where a drive loses its stars to a person's timing, and by how much it misses the lot.
int noisyReplays(LevelRun& run, const LevelPlay& play, const std::vector<HeldControls>& held,
                 const Options& o) {
    if (!run.open(play)) {
        return refuse("cannot open level " + play.name());
    }
    const int start = run.untilStarted();
    if (start < 0 || start >= static_cast<int>(held.size())) {
        return refuse("the drive never starts in " + play.name());
    }
    const Drive drive{start, std::vector<HeldControls>(held.begin() + start, held.end())};
    const char* const names[] = {"three stars",     "fewer stars",  "crashed",
                                 "stopped outside", "still moving", "no level"};
    int counts[std::size(names)] = {};
    std::mt19937 random(static_cast<uint32_t>(play.index() * 2 + (play.night ? 1 : 0)));
    for (int t = 0; t < o.tries; ++t) {
        const ReplayEnding e =
            replayEnding(run, play, jitteredDrive(drive, o.noise / 1000.0, random));
        ++counts[e.kind];
        std::printf("try %3d: %-15s along %6.1f across %6.1f askew %5.1f, %.1f s\n", t,
                    names[e.kind], e.along, e.across, e.askew, e.levelTime);
    }
    std::printf("velmora-solver: level %s, %d keys, %d ms of noise:", play.name().c_str(),
                keyEventCount(drive), o.noise);
    for (size_t k = 0; k < std::size(names); ++k) {
        if (counts[k] > 0) {
            std::printf(" %d %s", counts[k], names[k]);
        }
    }
    std::printf(", of %d\n", o.tries);
    return 0;
}

int replay(const Options& o) {
    LevelPlay play;
    if (!LevelPlay::parse(o.level, play)) {
        return refuse("not a level: " + o.level);
    }
    const engine::FileBytes text = engine::readRegularFile(o.replay);
    if (!text.bytes) {
        return refuse("cannot read " + engine::shownPath(o.replay) + ": " + text.error);
    }
    std::vector<HeldControls> held;
    std::string error;
    if (!readKeyScript(*text.bytes, held, error)) {
        return refuse(o.replay + ": " + error);
    }
    LevelRun run;
    if (o.noise > 0) {
        return noisyReplays(run, play, held, o);
    }
    const DriveProof proof = proveDrive(
        run, play,
        [&held](int frame) {
            return frame < static_cast<int>(held.size()) ? held[static_cast<size_t>(frame)]
                                                         : held.back();
        },
        static_cast<int>(held.size()) + 1200);
    std::cout << "velmora-solver: level " << play.name() << ": "
              << (proof.parked ? "parked" : "not parked") << ", " << proof.stars << " stars, "
              << proof.crashes << " crashes, " << proof.score << " points, "
              << static_cast<int>(proof.levelTime) << " s\n";
    return proof.threeStars() ? 0 : 1;
}

// The plays solved one after another in this process, in the order the workers take them: a
// run with one worker needs no worker processes, and runs where a child process cannot be
// made. False when the game's services do not start.
bool solveHere(const std::vector<LevelPlay>& plays, const fs::path& out, const Options& o,
               std::vector<Solved>& all) {
    std::string error;
    const std::string store = scratchStore();
    if (!LevelRun::startServices(o.content, store, error)) {
        std::cerr << "velmora-solver: " << error << "\n";
        return false;
    }
    for (size_t k = plays.size(); k > 0 && stopAsked() == 0; --k) {
        const Solved solved = solvePlay(plays[k - 1], out, o);
        if (stopAsked() == 0) {
            all.push_back(solved);
        }
    }
    LevelRun::stopServices();
    std::error_code ignored;
    fs::remove_all(store, ignored);
    return true;
}

// The plays solved on `jobs` worker processes. Workers take plays from a queue one at a time
// and send back fixed-size results; the hardest levels go first so that no worker is left with
// a long one at the end. False when a worker could not be started or stopped before its plays
// were done.
bool solveOnWorkers(const std::vector<LevelPlay>& plays, const fs::path& out, const Options& o,
                    int jobs, std::vector<Solved>& all) {
    int work[2], results[2];
    if (pipe(work) != 0 || pipe(results) != 0) {
        std::cerr << "velmora-solver: cannot make pipes\n";
        return false;
    }
    std::vector<pid_t> workers;
    for (int j = 0; j < jobs && stopAsked() == 0; ++j) {
        const pid_t pid = fork();
        if (pid == 0) {
            handleStopRequests(SIG_DFL);
            close(work[1]);
            close(results[0]);
            std::string error;
            const std::string store = scratchStore();
            if (!LevelRun::startServices(o.content, store, error)) {
                std::cerr << "velmora-solver: " << error << "\n";
                _exit(1);
            }
            // Each play runs in a child of its own, so that what one play leaves behind (its
            // scenes, the allocator's high water) never adds up over a worker's many plays.
            unsigned char slot = 0;
            bool playsOk = true;
            while (playsOk && read(work[0], &slot, 1) == 1) {
                const pid_t worker = getpid();
                const pid_t child = fork();
                if (child == 0) {
                    // A worker stopped from outside takes its play with it.
                    prctl(PR_SET_PDEATHSIG, SIGTERM);
                    if (getppid() != worker) {
                        _exit(1);
                    }
                    const Solved solved = solvePlay(plays[slot], out, o);
                    _exit(write(results[1], &solved, sizeof solved) == sizeof solved ? 0 : 1);
                }
                int status = 0;
                playsOk = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                          WEXITSTATUS(status) == 0;
            }
            LevelRun::stopServices();
            fs::remove_all(store);
            _exit(playsOk ? 0 : 1);
        }
        if (pid > 0) {
            workers.push_back(pid);
            workerPids[workersStarted] = pid;
            workersStarted = workersStarted + 1;
        }
    }
    close(work[0]);
    close(results[1]);
    for (int k = static_cast<int>(plays.size()) - 1; k >= 0; --k) {
        const unsigned char slot = static_cast<unsigned char>(k);
        if (write(work[1], &slot, 1) != 1) {
            break;
        }
    }
    close(work[1]);
    Solved solved;
    while (read(results[0], &solved, sizeof solved) == sizeof solved) {
        all.push_back(solved);
    }
    close(results[0]);
    bool workersOk = true;
    for (const pid_t pid : workers) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        workersOk = workersOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return workersOk;
}

int solveAll(const Options& o) {
    std::vector<LevelPlay> plays;
    if (!o.only.empty()) {
        std::istringstream names(o.only);
        std::string name;
        while (std::getline(names, name, ',')) {
            LevelPlay play;
            if (!LevelPlay::parse(name, play)) {
                return refuse("not a level: " + name);
            }
            plays.push_back(play);
        }
    } else {
        for (int n = 1; n <= 60; ++n) {
            for (bool night : {false, true}) {
                plays.push_back({(n - 1) / 20 + 1, (n - 1) % 20 + 1, night});
            }
        }
    }
    const fs::path out = fs::path(o.content) / "solutions";
    std::error_code cleared;
    fs::create_directories(out, cleared);
    for (const LevelPlay& play : plays) {
        if (!cleared) {
            fs::remove(out / (play.name() + ".script"), cleared);
        }
    }
    if (cleared) {
        return refuse("cannot clear the drives in " + engine::shownPath(out.string()) + ": " +
                      cleared.message());
    }
    const auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
    };
    const BuildJobs build{environment("VELMORA_SOLVER_JOBS").value_or(""), environment("MAKEFLAGS"),
                          environment("CMAKE_BUILD_PARALLEL_LEVEL").value_or("")};
    int jobs = workerCount(o.jobs, build, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    jobs = std::max(1, std::min({jobs, static_cast<int>(plays.size()), kMaxWorkers}));

    std::vector<Solved> all;
    handleStopRequests(onStopRequest);
    const bool workersOk =
        jobs == 1 ? solveHere(plays, out, o, all) : solveOnWorkers(plays, out, o, jobs, all);
    if (stopAsked() != 0) {
        for (int i = 0; i < workersStarted; ++i) {
            std::error_code ignored;
            fs::remove_all(scratchStoreOf(workerPids[i]), ignored);
        }
        std::cerr << "velmora-solver: stopped by signal " << stopAsked() << "\n";
        return 128 + stopAsked();
    }
    std::sort(all.begin(), all.end(), [](const Solved& a, const Solved& b) {
        return a.index != b.index ? a.index < b.index : a.night < b.night;
    });
    int unsolved = 0;
    double searchSeconds = 0.0, cpuSeconds = 0.0;
    for (const Solved& s : all) {
        const LevelPlay play{(s.index - 1) / 20 + 1, (s.index - 1) % 20 + 1, s.night};
        searchSeconds += s.seconds;
        cpuSeconds += s.cpuSeconds;
        if (!s.found) {
            ++unsolved;
            std::cerr << "velmora-solver: level " << play.name() << ": no three-star drive found ("
                      << s.expanded << " states tried)\n";
        } else {
            // The bench reads the states and times at the end of the line.
            std::printf(
                "level %-10s 3 stars in %3d s, clearance %4.1f px, %d reversals, %d overlaps, "
                "polished %d to %d of %d, %.0f/%.0f/%.0f %% under noise, %d states, %.2f s, "
                "%.2f s CPU\n",
                play.name().c_str(), static_cast<int>(s.proof.levelTime), s.proof.clearance,
                s.proof.directionChanges, s.proof.overlaps, s.polishedFrom, s.polishedTo,
                kPolishTries, 100.f * s.shares[0], 100.f * s.shares[1], 100.f * s.shares[2],
                s.expanded, s.seconds, s.cpuSeconds);
        }
    }
    if (!workersOk || all.size() != plays.size()) {
        std::cerr << "velmora-solver: a worker stopped before its plays were done\n";
        return 1;
    }
    std::printf("velmora-solver: %zu plays on %d workers, %.1f s of search, %.1f s CPU\n",
                all.size(), jobs, searchSeconds, cpuSeconds);
    if (!o.table.empty() && o.only.empty()) {
        std::vector<TableRow> rows;
        rows.reserve(all.size());
        for (const Solved& s : all) {
            TableRow row{s.index,           s.night,           s.found,
                         s.proof.levelTime, s.proof.clearance, s.proof.directionChanges};
            row.lotRoom = s.proof.lotRoom;
            row.keyEvents = s.keyEvents;
            std::copy(std::begin(s.shares), std::end(s.shares), std::begin(row.shares));
            rows.push_back(row);
        }
        std::ofstream table(o.table, std::ios::binary);
        table << levelTable(o.content, rows, o.tries);
    }
    if (unsolved > 0) {
        std::cerr << "velmora-solver: " << unsolved << " play(s) without a three-star drive\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const std::optional<int> done = readArguments(argc, argv, o)) {
        return *done;
    }
    std::string error;
    if (!o.replay.empty() || !o.level.empty()) {
        if (o.replay.empty() || o.level.empty()) {
            return refuse("--replay and --level go together");
        }
        // A replay takes a second or two: asked to stop, it ends it and then clears its store.
        handleStopRequests(onStopRequest);
        const std::string store = scratchStore();
        if (!LevelRun::startServices(o.content, store, error)) {
            return refuse(error);
        }
        const int result = replay(o);
        LevelRun::stopServices();
        fs::remove_all(store);
        return stopAsked() != 0 ? 128 + stopAsked() : result;
    }
    return solveAll(o);
}
