// The level solver's speed: the whole proof of the 120 level plays by the velmora-solver
// program on N workers, each play's search time, and the replay of all 120 stored drives on
// the game's frame update in this process. Several rounds; median, min and max; machine load
// before and after.
//   bench_solver [--jobs N] [--rounds R]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DriveProof.h"
#include "KeyScript.h"
#include "LevelRun.h"

namespace fs = std::filesystem;

namespace {

std::string load() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Spread {
    double median, min, max;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    int jobs = 15, rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        (flag == "--jobs" ? jobs : rounds) = std::atoi(argv[i + 1]);
    }
    const fs::path pack(VELMORA_CONTENT_DIR);
    const fs::path scratch = fs::temp_directory_path() / "velmora-bench-solver";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // A copy, not a link: the game reads no file through a link that leaves its asset folder.
    fs::copy(pack / "480", scratch / "480", fs::copy_options::recursive);
    std::printf("load before: %s\n", load().c_str());

    // The whole proof, as the build runs it.
    std::vector<double> wall;
    std::map<std::string, std::vector<double>> perPlay;
    for (int r = 0; r < rounds; ++r) {
        const fs::path out = scratch / "solver.txt";
        const std::string command = std::string(VELMORA_SOLVER) + " --content " + scratch.string() +
                                    " --jobs " + std::to_string(jobs) + " > " + out.string() +
                                    " 2>&1";
        const auto began = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "bench_solver: the solver failed; see %s\n", out.c_str());
            return 1;
        }
        wall.push_back(seconds(began));
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            char play[32];
            double took = 0.0;
            if (std::sscanf(line.c_str(), "level %31s", play) == 1 &&
                std::sscanf(line.c_str() + line.rfind(',') + 1, "%lf s", &took) == 1) {
                perPlay[play].push_back(took);
            }
        }
    }
    const Spread w = spread(wall);
    std::printf(
        "proof of %zu plays on %d workers: median %.1f s (min %.1f, max %.1f) over %d "
        "rounds\n",
        perPlay.size(), jobs, w.median, w.min, w.max, rounds);
    std::vector<std::pair<double, std::string>> slowest;
    double total = 0.0;
    for (const auto& [play, times] : perPlay) {
        const double median = spread(times).median;
        total += median;
        slowest.push_back({median, play});
    }
    std::sort(slowest.rbegin(), slowest.rend());
    std::printf("search per play: mean %.2f s; slowest:", total / perPlay.size());
    for (size_t i = 0; i < std::min<size_t>(5, slowest.size()); ++i) {
        std::printf(" %s %.2f s", slowest[i].second.c_str(), slowest[i].first);
    }
    std::printf("\n");

    // Replaying every stored drive on the game's frame update, without drawing.
    std::string error;
    if (!LevelRun::startServices(scratch.string(), (scratch / "data").string(), error)) {
        std::fprintf(stderr, "bench_solver: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> replays;
    int parked = 0;
    for (int r = 0; r < rounds; ++r) {
        parked = 0;
        const auto began = std::chrono::steady_clock::now();
        for (const auto& entry : perPlay) {
            LevelPlay play;
            LevelPlay::parse(entry.first, play);
            std::ifstream in(scratch / "solutions" / (entry.first + ".script"));
            std::stringstream text;
            text << in.rdbuf();
            std::vector<HeldControls> held;
            if (!readKeyScript(text.str(), held, error)) {
                continue;
            }
            LevelRun run;
            const DriveProof proof = proveDrive(
                run, play,
                [&held](int f) {
                    return f < static_cast<int>(held.size()) ? held[static_cast<size_t>(f)] : 0;
                },
                static_cast<int>(held.size()) + 600);
            parked += proof.threeStars() ? 1 : 0;
        }
        replays.push_back(seconds(began));
    }
    LevelRun::stopServices();
    const Spread p = spread(replays);
    std::printf(
        "replay of %zu drives in one process: median %.2f s (min %.2f, max %.2f), %d "
        "parked with three stars\n",
        perPlay.size(), p.median, p.min, p.max, parked);
    std::printf("load after: %s\n", load().c_str());
    fs::remove_all(scratch);
    return 0;
}
