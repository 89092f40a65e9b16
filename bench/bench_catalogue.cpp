// Reading the object catalogue: a 200-definition file, parsed and copied into the lists.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "BenchCommandLine.h"
#include "services/clsMain.h"
#include "shell/GameRuntime.h"

namespace {

// Writes the catalogue under a temporary folder and returns that folder, which the caller removes.
// The process id in its name keeps two benches running at once apart.
std::filesystem::path writeCatalogue(int definitions) {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "480" / "ObjectXMLFiles");
    std::ofstream out(root / "480" / "ObjectXMLFiles" / "ObjDefinitions.xml");
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<objDfn>\n";
    for (int i = 0; i < definitions; ++i) {
        // The texture names repeat after seven, tex0 to tex6, and every fifth object is animated:
        // 40 of 200. No image files are written.
        out << "  <obj id=\"object" << i << "\" texture=\"tex" << i % 7
            << ".png\" x=\"0\" y=\"0\" width=\"64\" height=\"32\" isMovingObj=\"N\" vel=\"0\""
               " soundFile=\"\" isSoundIsLooping=\"N\" isMovementIsRepeating=\"N\""
               " isAnimated=\""
            << (i % 5 == 0 ? "Y" : "N")
            << "\" maxFrames=\"4\" startFrame=\"0\" colCount=\"4\" aniSpeed=\"1\""
               " polygonPoints=\"{X=0,Y=0}*{X=64,Y=0}*{X=64,Y=32}*{X=0,Y=32}\""
               " IsCollidable=\"No\" IsOverlay=\"No\" IsParkinglot=\"No\" IsUserCar=\"No\""
               " Isbackground=\"No\" DamagePercentage=\"0\" bgOrder=\"0\" key=\"k\"/>\n";
    }
    out << "</objDfn>\n";
    // `out` closes on return, so the file is complete before the caller reads it.
    return root;
}

void BM_CatalogueParse200(benchmark::State& state) {
    const std::filesystem::path root = writeCatalogue(200);
    // A fresh game over a folder that holds only the catalogue: no first scene to show.
    GameRuntimeOptions start;
    start.engine.assetRoot = root.string();
    start.engine.resourceDirectory = "480";
    start.launch = false;
    // The runtime must live until the count below is checked, because its destructor empties the
    // lists.
    const GameRuntime runtime(std::move(start));
    for (auto _ : state) {
        // Both lists are emptied inside the timed loop, so each round starts from nothing and the
        // emptying counts in its time.
        clsMain::objectDefns.clear();
        clsMain::objectDefnsIdList.clear();
        clsMain::SetObjDefn();
        benchmark::DoNotOptimize(clsMain::objectDefns.data());
    }
    // Without this a catalogue that failed to load would pass for a very fast parse. It sees the
    // last round's result only.
    if (clsMain::objectDefns.size() != 200) {
        state.SkipWithError("the catalogue did not hold 200 definitions");
    }
    // Turns the rounds into definitions per second: 1000 rounds count as 200000 items.
    state.SetItemsProcessed(state.iterations() * 200);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_CatalogueParse200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return runGoogleBenchmarks(
        argc, argv, "bench_catalogue",
        "Reads the object catalogue: a 200-definition file, parsed and copied into the lists.");
}
