/*
 * Splits a bench's arguments between the project's own command line and Google Benchmark, then
 * runs the registered cases unless the former ends the program.
 */
#include "BenchCommandLine.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

std::optional<int> readBenchCommandLine(const engine::CommandLine& line, int& argc, char** argv,
                                        bool googleBenchmark) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::vector<std::string> own;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (googleBenchmark && std::string_view(argv[i]).starts_with("--benchmark_")) {
            // Kept arguments close up behind argv[0]: "bench --version --benchmark_filter=x"
            // leaves argc at 2 and sends "--version" to line.read().
            argv[kept++] = argv[i];
        } else {
            own.emplace_back(argv[i]);
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return line.answer(line.read(own));
}

int runGoogleBenchmarks(int argc, char** argv, const char* name, const char* about) {
    const std::string usage = std::string("usage: ") + name +
                              " [--benchmark_filter=REGEX] [--benchmark_repetitions=N] "
                              "[other --benchmark_* options of Google Benchmark]\n" +
                              about + "\n";
    const engine::CommandLine line(name, usage, VELMORA_VERSION);
    // The test is whether a value is there, so an exit code of 0 ends the bench too.
    if (const std::optional<int> done = readBenchCommandLine(line, argc, argv, true)) {
        return *done;
    }
    benchmark::Initialize(&argc, argv);
    // Initialize() has taken out the flags it knows, so whatever is left is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
