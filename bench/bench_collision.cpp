// The separating-axis test of two overlapping 8-point outlines: every one of the 16 axes is
// tried, the most a frame's crash check can cost per pair.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchCommandLine.h"
#include "geometry/Collisions.h"

namespace {

PolygonObj octagon(float cx, float cy, float radius) {
    PolygonObj polygon;
    for (int i = 0; i < 8; ++i) {
        const double angle = i * 3.14159265358979 / 4;
        polygon.points.emplace_back(cx + radius * static_cast<float>(std::cos(angle)),
                                    cy + radius * static_cast<float>(std::sin(angle)));
    }
    polygon.BuildEdges();
    return polygon;
}

void BM_IntersectByValue(benchmark::State& state) {
    const PolygonObj a = octagon(0, 0, 10);
    const PolygonObj b = octagon(5, 3, 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Collisions::IsIntersect(a, b));
    }
}
BENCHMARK(BM_IntersectByValue);

void BM_IntersectByPointer(benchmark::State& state) {
    const PolygonObj a = octagon(0, 0, 10);
    const PolygonObj b = octagon(5, 3, 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Collisions::IsIntersect(&a, &b));
    }
}
BENCHMARK(BM_IntersectByPointer);

}  // namespace

int main(int argc, char** argv) {
    return runGoogleBenchmarks(argc, argv, "bench_collision",
                               "The separating-axis test of two overlapping 8-point outlines.");
}
