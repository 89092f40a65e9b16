// The content validator's check of one level file, on levels of growing size: every placed
// object is reported with its line, so a line count that starts from the file's beginning for
// each object makes the check quadratic. Complexity() fits the times to N; each placed object
// here lacks an id, so the check reports all of them (the cap on objects counts those that the
// game keeps).
//
//   bench_content_check --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetList.h"
#include "CheckSteps.h"
#include "RoundFigures.h"

namespace {

std::filesystem::path writeLevel(int objects) {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("velmora-bench-check-" + std::to_string(::getpid()));
    const std::filesystem::path file = root / content::kResourceDir / content::levelFile(1);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<level>\n";
    for (int i = 0; i < objects; ++i) {
        out << "  <object x=\"" << i % 100 * 40 << "\" y=\"" << i / 100 * 40 << "\" rot=\"0\"/>\n";
    }
    out << "</level>\n";
    return root;
}

void BM_LevelCheck(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::filesystem::path root = writeLevel(objects);
    const content::CatalogueIds ids;
    size_t reported = 0;
    for (auto _ : state) {
        std::vector<content::Problem> problems;
        content::checkLevel(root, 1, ids, problems);
        reported = problems.size();
        benchmark::DoNotOptimize(problems.data());
    }
    std::filesystem::remove_all(root);
    // Every object without its id, then the missing car and lot.
    if (reported != static_cast<size_t>(objects) + 2) {
        state.SkipWithError("the check did not report every object");
    }
    state.SetComplexityN(objects);
}
BENCHMARK(BM_LevelCheck)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", smallestRound)
    ->ComputeStatistics("max", largestRound)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
