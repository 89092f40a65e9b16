// The program's start and its memory, each over several rounds (median, min and max), with the
// machine's load before and after:
//  - a headless start that draws its first frame and ends (`velmora --headless --frames 1`,
//    one frame saved, so it is drawn): the whole process, wall time;
//  - the headless demo from start-up to the stars at 800 x 480: the process's peak resident
//    memory and its wall time.
// Each run is a fresh process on a fresh data folder.
//   bench_startup [--rounds R]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchCommandLine.h"
#include "RoundFigures.h"

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// Runs the program with these arguments, its output thrown away, and waits for it.
Run run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = VELMORA_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> words = arguments;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run result;
    const auto began = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage use{};
        if (wait4(pid, &status, 0, &use) == pid) {
            result.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            result.peakMiB = static_cast<double>(use.ru_maxrss) / 1024.0;
            result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    engine::CommandLine line("bench_startup",
                             "usage: bench_startup [--rounds R (5)]\n"
                             "The program's start to its first drawn frame, and the demo's "
                             "peak memory.\n",
                             VELMORA_VERSION);
    line.number("--rounds", rounds, 1, 1000);
    if (const std::optional<int> done = readBenchCommandLine(line, argc, argv)) {
        return *done;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(getpid()));
    std::printf("load before: %s\n", machineLoad().c_str());
    std::vector<double> startSeconds, demoSeconds, demoMiB;
    for (int r = 0; r < rounds; ++r) {
        const std::string round = (scratch / std::to_string(r)).string();
        const Run start = run({"--headless", "--size", "800x480", "--frames", "1",
                               "--screenshot-at", "0:first.png", "--screenshot-dir",
                               round + "/start", "--data-dir", round + "/start-data"});
        const Run demo =
            run({"--headless", "--size", "800x480", "--script", VELMORA_DEMO_SCRIPT,
                 "--screenshot-dir", round + "/demo", "--data-dir", round + "/demo-data"});
        if (!start.ok || !demo.ok) {
            std::fprintf(stderr, "bench_startup: a run of %s failed\n", VELMORA_PROGRAM);
            std::filesystem::remove_all(scratch);
            return 1;
        }
        startSeconds.push_back(start.seconds * 1000.0);
        demoSeconds.push_back(demo.seconds);
        demoMiB.push_back(demo.peakMiB);
    }
    std::filesystem::remove_all(scratch);
    std::printf("start, first frame drawn and exit: %s ms\n",
                shown(spread(startSeconds), 1).c_str());
    std::printf("demo at 800x480, peak memory: %s MiB\n", shown(spread(demoMiB), 1).c_str());
    std::printf("demo at 800x480, wall time: %s s\n", shown(spread(demoSeconds), 2).c_str());
    std::printf("rounds: %d\nload after: %s\n", rounds, machineLoad().c_str());
    return 0;
}
