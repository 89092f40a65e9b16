// Building a scene of many sprites under one layer, as a level's map is built, and walking it
// once in draw order (the first frame's render queue). The sprites come in seven z levels, in
// an order that is not sorted, so the draw order has real work to do.
//
//   bench_scene_build --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BenchCommandLine.h"
#include "RoundFigures.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RenderQueue.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

void BM_SceneBuild(benchmark::State& state) {
    // The engine in the state the program starts it in; no renderer: the frame ends at its queue.
    engine::Runtime runtime({});
    engine::Director& director = engine::Director::instance();
    engine::Texture image("tile", 32, 32, std::vector<uint8_t>(size_t{32} * 32 * 4, 255));
    const auto count = static_cast<int>(state.range(0));
    size_t drawn = 0;
    for (auto _ : state) {
        auto scene = std::make_unique<engine::Scene>();
        auto* layer = scene->addChild(std::make_unique<engine::Layer>());
        for (int i = 0; i < count; ++i) {
            engine::Sprite* sprite =
                layer->addChild(engine::Sprite::createWithTexture(&image), (i * 5) % 7 - 6);
            const int column = i % 80, row = i / 80;
            sprite->setPosition(static_cast<float>(column) * 10.f, static_cast<float>(row) * 10.f);
        }
        director.runWithScene(std::move(scene));
        director.drawFrame(1.f / 60.f);
        drawn = director.lastFrame().quads().size();
        benchmark::DoNotOptimize(drawn);
        state.PauseTiming();
        director.reset();
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(drawn);
}
BENCHMARK(BM_SceneBuild)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", smallestRound)
    ->ComputeStatistics("max", largestRound);

}  // namespace

int main(int argc, char** argv) {
    return runGoogleBenchmarks(
        argc, argv, "bench_scene_build",
        "Builds a scene of many sprites under one layer and walks it once in draw order.");
}
