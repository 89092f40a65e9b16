// The level scene's frame update without drawing (controls, every object, parking and crash
// tests, history, night, wheels, hints) on synthetic levels of growing size, and the load of
// every level of the generated pack with its textures already cached. The game starts through
// its runtime as the program does, its settings store on a temporary folder, and every
// allocation of the timed frames counts.
//
//   bench_frame_update --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchCommandLine.h"
#include "RoundFigures.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "gameplay/DrivingInput.h"
#include "gameplay/LevelFace.h"
#include "level/LevelObject.h"
#include "services/CatalogueRanges.h"
#include "services/clsMain.h"
#include "shell/GameRuntime.h"

// Every allocation of the program counts; the pair stays on malloc and free, which GCC cannot
// see through here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<long> g_allocations{0};

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

namespace fs = std::filesystem;

// The synthetic levels are world 4, level 1 (file 61), next to the pack's 60 levels.
constexpr int kSyntheticWorld = 4;

fs::path g_root;

// An asset folder that shows the generated pack plus a level file of our own.
bool MakeAssetRoot() {
    const fs::path pack = fs::path(VELMORA_CONTENT_DIR) / "480";
    if (!fs::exists(pack / "ObjectXMLFiles" / "ObjDefinitions.xml")) {
        return false;
    }
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return false;
    }
    g_root = pattern;
    // A copy, not links: the asset folder serves no file that resolves outside it.
    fs::copy(pack, g_root / "480", fs::copy_options::recursive);
    return true;
}

// `objects` in all: the car in the middle of a clear circle it can drive round for ever, the
// lot off to one side, and cones on a grid outside the circle.
void WriteSyntheticLevel(int objects) {
    std::ofstream out(g_root / "480" / LevelFace::FilePath(kSyntheticWorld, 1));
    out << "<level>\n";
    out << "  <object id=\"lot_large\" x=\"1400\" y=\"200\" rot=\"0\"/>\n";
    int placed = 2;
    for (int row = 0; placed < objects; ++row) {
        for (int column = 0; column < 60 && placed < objects; ++column) {
            const int x = -1400 + column * 60;
            const int y = -1400 + row * 60;
            const int dx = x + 12 - 400;
            const int dy = y + 12 - 240;
            if (dx * dx + dy * dy < 260 * 260) {
                continue;
            }
            out << "  <object id=\"cone\" x=\"" << x << "\" y=\"" << y << "\" rot=\"0\"/>\n";
            ++placed;
        }
    }
    out << "  <object id=\"player_car\" x=\"364\" y=\"222\" rot=\"0\"/>\n";
    out << "</level>\n";
}

std::unique_ptr<engine::Scene> OpenLevel(int world, int level) {
    clsMain::SetCurrentWorld(world);
    clsMain::SetCurrentLevel(level);
    clsMain::SetCurrentDriveIn("day");
    return LevelFace::Scene();
}

void BM_FrameUpdate(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    WriteSyntheticLevel(objects);
    std::unique_ptr<engine::Scene> scene = OpenLevel(kSyntheticWorld, 1);
    const std::optional<LevelFace> level = LevelFace::InScene(*scene);
    if (!level || !level->view().loadError().empty()) {
        state.SkipWithError("the synthetic level does not load");
        return;
    }
    // Past the opening glide, then round and round: pedal up, wheel fully turned.
    for (int i = 0; i < 600 && !clsMain::GetIsStartedGame(); ++i) {
        level->Step(1.f / 60.f);
    }
    // Held on the level's own controls, as the keyboard holds them.
    level->keys().Set(DrivingInput::Control::Forward, true);
    level->keys().Set(DrivingInput::Control::Left, true);
    for (int i = 0; i < 60; ++i) {
        level->Step(1.f / 60.f);
    }
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        level->Step(1.f / 60.f);
    }
    const long allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    const LevelView view = level->view();
    if (view.crashing() || view.parked() || !view.playing()) {
        state.SkipWithError("the car left its circle");
    }
    state.SetComplexityN(level->objectCount());
    state.counters["objects"] = level->objectCount();
}
BENCHMARK(BM_FrameUpdate)
    ->Arg(60)
    ->Arg(250)
    ->Arg(500)
    // The most a level may place.
    ->Arg(catalogue::kMaxLevelObjects)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", smallestRound)
    ->ComputeStatistics("max", largestRound)
    ->Complexity(benchmark::oN);

// Building the whole level scene (file, objects, map, HUD, panels) once its images are cached.
void BM_LevelLoad(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    const int world = (number - 1) / 20 + 1;
    const int level = (number - 1) % 20 + 1;
    OpenLevel(world, level);
    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = OpenLevel(world, level);
        const std::optional<LevelFace> layer = LevelFace::InScene(*scene);
        if (!layer || !layer->view().loadError().empty()) {
            state.SkipWithError("the level does not load");
            return;
        }
    }
    std::unique_ptr<engine::Scene> scene = OpenLevel(world, level);
    if (const std::optional<LevelFace> layer = LevelFace::InScene(*scene)) {
        state.counters["objects"] = layer->objectCount();
    }
}
BENCHMARK(BM_LevelLoad)
    ->DenseRange(1, 60)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", smallestRound)
    ->ComputeStatistics("max", largestRound);

}  // namespace

int main(int argc, char** argv) {
    const engine::CommandLine line(
        "bench_frame_update",
        "usage: bench_frame_update [--benchmark_filter=REGEX] [--benchmark_repetitions=N] "
        "[other --benchmark_* options of Google Benchmark]\n"
        "The level scene's frame update without drawing, and the load of every level.\n",
        VELMORA_VERSION);
    if (const std::optional<int> done = readBenchCommandLine(line, argc, argv, true)) {
        return *done;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!MakeAssetRoot()) {
        std::fprintf(stderr, "bench_frame_update: the generated content pack is not built\n");
        return 1;
    }
    // The game as the program starts it, without drawing: services, the store on the scratch
    // folder, audio, the screen set up by the launch; then what the introduction reads.
    GameRuntimeOptions start;
    start.engine.assetRoot = g_root.string();
    start.engine.dataDirectory = (g_root / "data").string();
    start.engine.audio = true;
    start.engine.logSink = [](engine::LogLevel, std::string_view, std::string_view) {};
    auto runtime = std::make_unique<GameRuntime>(std::move(start));
    if (!runtime->launched() || !runtime->engine().storeOpen()) {
        std::fprintf(stderr, "bench_frame_update: the game does not start on the scratch folder\n");
        return 1;
    }
    clsMain::InitializeGame();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    runtime.reset();
    std::error_code ignored;
    fs::remove_all(g_root, ignored);
    return 0;
}
