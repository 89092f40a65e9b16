// The level solver's speed, in three parts, each over several rounds (median, min and max),
// with the machine's cores and load before and after:
//  - the whole proof of the 120 level plays by the velmora-solver program on N workers, as the
//    build runs it: wall time and the CPU seconds of all its workers, then each play's search
//    time (wall and CPU) and the states it tried;
//  - the replay of all 120 drives the proof wrote, in this process through the engine's whole
//    frame and the level's frame update, without drawing;
//  - the same 120 drives played by the real program, `velmora --headless --solution`, which
//    draws every frame offscreen, P programs at a time (3 unless told).
// Wall times stretch with the machine's load; CPU seconds much less so.
//   bench_solver [--jobs N] [--rounds R] [--program-jobs P] [--program-rounds Q]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchCommandLine.h"
#include "DriveProof.h"
#include "KeyScript.h"
#include "LevelRun.h"
#include "RoundFigures.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
    int jobs = 15;
    int rounds = 3;
    int programJobs = 3;    // each draws on the software GL driver, with threads of its own
    int programRounds = 0;  // 0: as many as the proof's rounds
};

// nullopt when the bench goes on, else its exit code.
std::optional<int> readSettings(int& argc, char** argv, Settings& s) {
    engine::CommandLine line(
        "bench_solver",
        "usage: bench_solver [--jobs N (15)] [--rounds R (3)] [--program-jobs P (3)] "
        "[--program-rounds Q (as --rounds)]\n"
        "The level solver's speed: the whole proof, the drives' replay, the program's replay.\n",
        VELMORA_VERSION);
    line.number("--jobs", s.jobs, 1, 1024);
    line.number("--rounds", s.rounds, 1, 1000);
    line.number("--program-jobs", s.programJobs, 1, 1024);
    line.number("--program-rounds", s.programRounds, 1, 1000);
    if (const std::optional<int> done = readBenchCommandLine(line, argc, argv)) {
        return done;
    }
    s.programRounds = s.programRounds > 0 ? s.programRounds : s.rounds;
    return std::nullopt;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// CPU seconds, user and system, of the children this process has waited for.
double childrenCpu() {
    rusage use{};
    getrusage(RUSAGE_CHILDREN, &use);
    auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return s(use.ru_utime) + s(use.ru_stime);
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PlayTimes {
    std::string name;
    std::vector<double> wall, cpu;
    int states = 0;
};

// One run of the whole proof; false when the solver failed.
bool prove(const Settings& s, const fs::path& scratch, std::vector<double>& wall,
           std::vector<double>& cpu, std::map<int, PlayTimes>& perPlay) {
    const fs::path out = scratch / "solver.txt";
    const std::string command = std::string(VELMORA_SOLVER) + " --content " + scratch.string() +
                                " --jobs " + std::to_string(s.jobs) + " > " + out.string() +
                                " 2>&1";
    const double cpuBefore = childrenCpu();
    const auto began = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "bench_solver: the solver failed:\n%s", readText(out).c_str());
        return false;
    }
    wall.push_back(seconds(began));
    cpu.push_back(childrenCpu() - cpuBefore);
    std::istringstream lines(readText(out));
    int plays = 0;
    for (std::string line; std::getline(lines, line);) {
        char name[32];
        LevelPlay play;
        int states = 0;
        double took = 0.0, cpuTook = 0.0;
        const size_t tail = line.rfind(" states, ");
        if (std::sscanf(line.c_str(), "level %31s", name) == 1 && LevelPlay::parse(name, play) &&
            tail != std::string::npos &&
            std::sscanf(line.c_str() + line.rfind(", ", tail - 1) + 2,
                        "%d states, %lf s, %lf s CPU", &states, &took, &cpuTook) == 3) {
            // In the order of the game's level list, by day before by night.
            PlayTimes& times = perPlay[play.index() * 2 + (play.night ? 1 : 0)];
            times.name = name;
            times.wall.push_back(took);
            times.cpu.push_back(cpuTook);
            times.states = states;
            ++plays;
        }
    }
    if (plays != 120) {
        std::fprintf(stderr, "bench_solver: the solver reported %d plays, not 120:\n%s", plays,
                     readText(out).c_str());
        return false;
    }
    return true;
}

// Every drive replayed on the engine's frame in this process; the time, and how many parked
// with three stars and no crash.
double replayInProcess(const std::vector<std::string>& plays, const fs::path& scratch, int& frames,
                       int& parked) {
    frames = 0;
    parked = 0;
    const auto began = std::chrono::steady_clock::now();
    for (const std::string& name : plays) {
        LevelPlay play;
        std::vector<HeldControls> held;
        std::string error;
        if (!LevelPlay::parse(name, play) ||
            !readKeyScript(readText(scratch / "solutions" / (name + ".script")), held, error)) {
            continue;
        }
        LevelRun run;
        const DriveProof proof = proveDrive(
            run, play,
            [&held](int f) {
                return f < static_cast<int>(held.size()) ? held[static_cast<size_t>(f)] : 0;
            },
            static_cast<int>(held.size()) + 600);
        frames += run.framesRun();
        parked += proof.threeStars() ? 1 : 0;
    }
    return seconds(began);
}

// Every drive played by the real program, `programJobs` at a time; each drive's wall time, and
// how many the program reported parked with three stars and all lives.
double replayByProgram(const Settings& s, const std::vector<std::string>& plays,
                       const fs::path& scratch, std::vector<double>& perDrive, int& parked) {
    const std::regex threeStars("parked in [^\n]*lives 2000\\), 3 stars");
    std::vector<double> took(plays.size(), 0.0);
    std::vector<int> ok(plays.size(), 0);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < plays.size(); i = next++) {
            const fs::path work = scratch / "program" / plays[i];
            fs::create_directories(work);
            const std::string command =
                std::string(VELMORA_PROGRAM) + " --headless --size 800x480 --data-dir " +
                (work / "data").string() + " --assets " + scratch.string() + " --solution " +
                plays[i] + " > " + (work / "out.txt").string() + " 2>&1";
            const auto began = std::chrono::steady_clock::now();
            const int status = std::system(command.c_str());
            took[i] = seconds(began);
            ok[i] =
                status == 0 && std::regex_search(readText(work / "out.txt"), threeStars) ? 1 : 0;
            if (!ok[i]) {
                std::fprintf(stderr, "bench_solver: the program's replay of %s:\n%s",
                             plays[i].c_str(), readText(work / "out.txt").c_str());
            }
        }
    };
    const auto began = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(s.programJobs));
    for (int j = 0; j < s.programJobs; ++j) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    const double wall = seconds(began);
    fs::remove_all(scratch / "program");
    perDrive.insert(perDrive.end(), took.begin(), took.end());
    parked = static_cast<int>(std::count(ok.begin(), ok.end(), 1));
    return wall;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (const std::optional<int> done = readSettings(argc, argv, s)) {
        return *done;
    }
    // The program's replays run as the tests run them: headless on the offscreen video driver,
    // without sound, two rasterizer threads each.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    const fs::path pack(VELMORA_CONTENT_DIR);
    const fs::path scratch = fs::temp_directory_path() / "velmora-bench-solver";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // A copy, not a link: the game reads no file through a link that leaves its asset folder.
    fs::copy(pack / "480", scratch / "480", fs::copy_options::recursive);
    std::printf("machine: %ld cores online; load before: %s\n", sysconf(_SC_NPROCESSORS_ONLN),
                machineLoad().c_str());

    std::vector<double> wall, cpu;
    std::map<int, PlayTimes> perPlay;
    for (int r = 0; r < s.rounds; ++r) {
        if (!prove(s, scratch, wall, cpu, perPlay)) {
            return 1;
        }
    }
    std::printf("whole proof of 120 plays on %d workers, %d rounds: wall %s s, CPU %s s\n", s.jobs,
                s.rounds, shown(spread(wall), 1).c_str(), shown(spread(cpu), 1).c_str());
    std::printf("\n%-12s %8s %20s %20s\n", "play", "states", "search wall s", "search CPU s");
    std::vector<std::pair<double, std::string>> slowest;
    double cpuSum = 0.0;
    for (const auto& [order, times] : perPlay) {
        const Spread c = spread(times.cpu);
        cpuSum += c.median;
        slowest.push_back({c.median, times.name});
        std::printf("%-12s %8d %20s %20s\n", times.name.c_str(), times.states,
                    shown(spread(times.wall), 2).c_str(), shown(c, 2).c_str());
    }
    std::sort(slowest.rbegin(), slowest.rend());
    std::printf("\nsearch CPU per play: sum of medians %.1f s, mean %.2f s; slowest:", cpuSum,
                cpuSum / static_cast<double>(perPlay.size()));
    for (size_t i = 0; i < std::min<size_t>(5, slowest.size()); ++i) {
        std::printf(" %s %.2f s", slowest[i].second.c_str(), slowest[i].first);
    }
    std::printf("\n");
    // What the proof's wall time would be with every worker on a core of its own: the solver's
    // queue (last play first) dealt to whichever worker is free first, each play taking its
    // CPU time. Starting the workers is left out.
    std::vector<double> freeAt(static_cast<size_t>(s.jobs), 0.0);
    for (auto play = perPlay.rbegin(); play != perPlay.rend(); ++play) {
        *std::min_element(freeAt.begin(), freeAt.end()) += spread(play->second.cpu).median;
    }
    std::printf("on %d idle cores the proof would take about %.1f s\n", s.jobs,
                *std::max_element(freeAt.begin(), freeAt.end()));

    std::vector<std::string> plays;
    plays.reserve(perPlay.size());
    for (const auto& entry : perPlay) {
        plays.push_back(entry.second.name);
    }
    std::string error;
    if (!LevelRun::startServices(scratch.string(), (scratch / "data").string(), error)) {
        std::fprintf(stderr, "bench_solver: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> replays;
    replays.reserve(static_cast<size_t>(s.rounds));
    int frames = 0, parked = 0;
    for (int r = 0; r < s.rounds; ++r) {
        replays.push_back(replayInProcess(plays, scratch, frames, parked));
    }
    LevelRun::stopServices();
    const Spread inProcess = spread(replays);
    std::printf(
        "replay of %zu drives in this process (engine frame, no drawing), %d rounds: %s s, "
        "%d frames, %.0f us a frame; %d parked with three stars\n",
        plays.size(), s.rounds, shown(inProcess, 2).c_str(), frames,
        inProcess.median / frames * 1e6, parked);

    std::vector<double> programWalls, perDrive;
    int programParked = 0;
    for (int r = 0; r < s.programRounds; ++r) {
        programWalls.push_back(replayByProgram(s, plays, scratch, perDrive, programParked));
    }
    std::printf(
        "replay of %zu drives by velmora --headless --solution (draws offscreen), %d at a "
        "time, %d rounds: all %s s, one drive %s s; %d parked with three stars\n",
        plays.size(), s.programJobs, s.programRounds, shown(spread(programWalls), 1).c_str(),
        shown(spread(perDrive), 2).c_str(), programParked);
    std::printf("load after: %s\n", machineLoad().c_str());
    fs::remove_all(scratch);
    const bool allParked =
        parked == static_cast<int>(plays.size()) && programParked == static_cast<int>(plays.size());
    return allParked ? 0 : 1;
}
