// The CPU time of drawn level frames at a phone's shape (2400 x 1080 unless --size says
// otherwise), by day and by night, with the renderer's savings on and off on the very same
// frames. A fixed set of levels of the generated pack is opened in the program's own game; each
// drives forward past its opening, and at fixed frames the same state is drawn twice, once
// plainly (every quad sent and blended, each image its own texture, the surface cleared) and
// once with every saving on, each ended by a finish. Per round and side: the process's CPU
// time a frame (the software rasteriser's threads included), the main thread's CPU time and
// the wall time; given as the median with min and max over --rounds rounds, with the load.
// --figures prints what one frame of each level sends: quads queued and sent, the share of the
// screen they cover, draw calls and the clear.
//
//   bench_level_frames [--rounds R] [--size WxH] [--figures]
#include <GLES2/gl2.h>
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RoundFigures.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/GlSurface.h"
#include "engine/Log.h"
#include "engine/RenderQueue.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "gameplay/DrivingInput.h"
#include "gameplay/LevelFace.h"
#include "services/clsMain.h"
#include "shell/GameRuntime.h"

namespace {

namespace fs = std::filesystem;

struct Play {
    int world, level;
    const char* driveIn;
};

// Levels from each world, early and late, by day and by night; none of them opens with a panel
// over the drive (every third level does).
const Play kPlays[] = {
    {1, 4, "day"}, {1, 4, "night"}, {1, 16, "day"}, {1, 16, "night"},
    {2, 7, "day"}, {2, 7, "night"}, {2, 17, "day"}, {2, 17, "night"},
    {3, 5, "day"}, {3, 5, "night"}, {3, 19, "day"}, {3, 19, "night"},
};
// Frames after the drive starts at which the level is drawn: the pedal down, later the wheel.
constexpr int kSampleEvery = 12;
constexpr int kSamples = 6;

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Cost {
    double process = 0, thread = 0, wall = 0;
    int frames = 0;
    void add(const Cost& c) {
        process += c.process;
        thread += c.thread;
        wall += c.wall;
        frames += c.frames;
    }
};

// One drawing of the current state, ended by a finish.
Cost drawOnce() {
    const double p0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double t0 = seconds(CLOCK_THREAD_CPUTIME_ID);
    const double w0 = seconds(CLOCK_MONOTONIC);
    engine::Director::instance().redrawFrame();
    glFinish();
    return {seconds(CLOCK_PROCESS_CPUTIME_ID) - p0, seconds(CLOCK_THREAD_CPUTIME_ID) - t0,
            seconds(CLOCK_MONOTONIC) - w0, 1};
}

// The part of the surface a quad covers, in screens: the quad cut to the surface.
double coveredScreens(const engine::Quad& quad, const engine::GLView& view) {
    const engine::Rect port = view.viewport();
    const engine::Size design = view.designSize();
    const double sx = port.size.width / design.width;
    const double sy = port.size.height / design.height;
    std::vector<std::pair<double, double>> poly;
    for (const engine::QuadVertex& v : quad.corners) {
        poly.emplace_back(port.minX() + v.x * sx, port.minY() + v.y * sy);
    }
    const double w = view.frameSize().width;
    const double h = view.frameSize().height;
    // Cut by each edge of the surface in turn.
    const auto cut = [&](auto inside, auto cross) {
        std::vector<std::pair<double, double>> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const auto a = poly[i];
            const auto b = poly[(i + 1) % poly.size()];
            if (inside(a)) {
                out.push_back(a);
            }
            if (inside(a) != inside(b)) {
                out.push_back(cross(a, b));
            }
        }
        poly = out;
    };
    const auto atX = [](double x) {
        return [x](auto a, auto b) {
            const double t = (x - a.first) / (b.first - a.first);
            return std::pair{x, a.second + t * (b.second - a.second)};
        };
    };
    const auto atY = [](double y) {
        return [y](auto a, auto b) {
            const double t = (y - a.second) / (b.second - a.second);
            return std::pair{a.first + t * (b.first - a.first), y};
        };
    };
    cut([](auto p) { return p.first >= 0; }, atX(0));
    cut([w](auto p) { return p.first <= w; }, atX(w));
    cut([](auto p) { return p.second >= 0; }, atY(0));
    cut([h](auto p) { return p.second <= h; }, atY(h));
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto a = poly[i];
        const auto b = poly[(i + 1) % poly.size()];
        area += a.first * b.second - b.first * a.second;
    }
    return std::fabs(area) / 2 / (w * h);
}

void printFigures(const char* name, engine::Renderer& renderer, bool saving) {
    const engine::RenderQueue& frame = engine::Director::instance().lastFrame();
    const engine::GLView& view = *engine::Director::instance().glView();
    double fill = 0;
    size_t onScreen = 0;
    for (const engine::Quad& quad : frame.quads()) {
        const double c = coveredScreens(quad, view);
        fill += c;
        onScreen += c > 0 ? 1 : 0;
    }
    if (!saving) {
        // Where the fill goes: the images that cover most.
        std::vector<std::pair<double, std::string>> byImage;
        for (const engine::Quad& quad : frame.quads()) {
            const std::string source = quad.texture ? quad.texture->source() : "(colour)";
            auto it = std::find_if(byImage.begin(), byImage.end(),
                                   [&](const auto& e) { return e.second == source; });
            if (it == byImage.end()) {
                byImage.emplace_back(0.0, source);
                it = byImage.end() - 1;
            }
            it->first += coveredScreens(quad, view);
        }
        std::sort(byImage.rbegin(), byImage.rend());
        for (size_t i = 0; i < byImage.size() && i < 8; ++i) {
            std::printf("      %.3f %s\n", byImage[i].first, byImage[i].second.c_str());
        }
    }
    const engine::Renderer::FrameFigures& f = renderer.lastFrameFigures();
    std::printf(
        "  %-16s %-6s quads %4zu, on screen %4zu, sent %4zu, fill %.2f screens, "
        "%2d calls (%2d blended), %s\n",
        name, saving ? "saving" : "plain", f.quads, onScreen, f.quadsSent, fill, f.drawCalls,
        f.blendedDrawCalls, f.cleared ? "cleared" : "no clear");
}

// The renderer's savings: none, each alone, all.
struct Side {
    const char* name;
    engine::Renderer::Savings savings;
};
const Side kSides[] = {
    {"plain", {false, false, false, false, false, false}},
    {"cull", {true, false, false, false, false, false}},
    {"opaque", {false, true, false, false, false, false}},
    {"clear", {false, false, true, false, false, false}},
    {"atlas", {false, false, false, true, false, false}},
    {"margins", {false, false, false, false, true, false}},
    {"shaders", {false, false, false, false, false, true}},
    {"all", {}},
};
constexpr size_t kSideCount = std::size(kSides);

struct Round {
    Cost sides[kSideCount][2];  // by day, by night
};

bool playRound(engine::Renderer& renderer, bool figures, Round& round) {
    engine::Director& director = engine::Director::instance();
    for (const Play& play : kPlays) {
        clsMain::SetCurrentWorld(play.world);
        clsMain::SetCurrentLevel(play.level);
        clsMain::SetCurrentDriveIn(play.driveIn);
        director.runWithScene(LevelFace::Scene());
        director.stepFrame(1.f / 60.f);
        const std::optional<LevelFace> level = LevelFace::Running();
        if (!level || !level->view().loadError().empty()) {
            std::fprintf(stderr, "bench_level_frames: level %d-%d does not load: %s\n", play.world,
                         play.level, level ? level->view().loadError().c_str() : "no level scene");
            return false;
        }
        for (int i = 0; i < 900 && !clsMain::GetIsStartedGame(); ++i) {
            director.stepFrame(1.f / 60.f);
        }
        // Each side draws once untimed: images uploaded and pages put together once a level.
        for (const Side& side : kSides) {
            renderer.setSavings(side.savings);
            drawOnce();
        }
        level->keys().Set(DrivingInput::Control::Forward, true);
        const bool night = std::string(play.driveIn) == "night";
        for (int sample = 0; sample < kSamples; ++sample) {
            if (sample == kSamples / 2) {
                level->keys().Set(DrivingInput::Control::Left, true);
            }
            for (int i = 0; i < kSampleEvery; ++i) {
                director.stepFrame(1.f / 60.f);
            }
            // The sides take turns in another order each sample: none always warms up the
            // driver for the next.
            for (size_t k = 0; k < kSideCount; ++k) {
                const size_t side = (k + static_cast<size_t>(sample)) % kSideCount;
                renderer.setSavings(kSides[side].savings);
                round.sides[side][night ? 1 : 0].add(drawOnce());
                if (figures && sample == 0 && (side == 0 || side == kSideCount - 1)) {
                    const std::string name = std::to_string(play.world) + "-" +
                                             std::to_string(play.level) + " " + play.driveIn;
                    printFigures(name.c_str(), renderer, side != 0);
                }
            }
        }
        director.reset();
    }
    renderer.setSavings({});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    engine::Size size{2400.f, 1080.f};
    bool figures = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--size" && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
                size = {static_cast<float>(w), static_cast<float>(h)};
            }
        } else if (option == "--figures") {
            figures = true;
        } else {
            std::fprintf(stderr,
                         "usage: bench_level_frames [--rounds R] [--size WxH] [--figures]\n");
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path pack(VELMORA_CONTENT_DIR);
    if (!fs::exists(pack / "480" / "levelXMLFiles" / "level1.xml")) {
        std::fprintf(stderr, "bench_level_frames: the generated content pack is not built\n");
        return 1;
    }
    char scratch[] = "/tmp/velmora-level-frames-XXXXXX";
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || mkdtemp(scratch) == nullptr) {
        std::fprintf(stderr, "bench_level_frames: cannot start: %s\n", SDL_GetError());
        return 1;
    }
    int result = 0;
    {
        engine::GlSurface surface;
        engine::GlSurface::Options window;
        window.pixels = size;
        window.shown = true;
        window.title = "bench_level_frames";
        if (!surface.open(window)) {
            std::fprintf(stderr, "bench_level_frames: %s\n", surface.error().c_str());
            return 1;
        }
        GameRuntimeOptions start;
        start.engine.assetRoot = pack.string();
        start.engine.resourceDirectory = "480";
        start.engine.dataDirectory = (fs::path(scratch) / "data").string();
        start.engine.renderer = true;
        start.engine.frameSize = size;
        start.engine.logSink = [](engine::LogLevel, std::string_view, std::string_view) {};
        start.launch = false;
        auto runtime = std::make_unique<GameRuntime>(std::move(start));
        engine::Renderer* renderer = runtime->engine().renderer();
        if (renderer == nullptr) {
            std::fprintf(stderr, "bench_level_frames: no renderer\n");
            return 1;
        }
        clsMain::SetObjDefn();
        std::printf("level frames at %.0f x %.0f, %zu levels x %d frames a side a round\n",
                    size.width, size.height, std::size(kPlays), kSamples);
        std::printf("load average before: %s\n", machineLoad().c_str());
        // A first round unmeasured: images decoded, pages packed, the driver warmed up.
        Round warm;
        if (!playRound(*renderer, figures, warm)) {
            result = 1;
        }
        std::vector<double> cpu[kSideCount][2], thread[kSideCount][2], wall[kSideCount][2];
        std::vector<double> ratio[kSideCount][2];
        for (int r = 0; r < rounds && result == 0; ++r) {
            Round round;
            if (!playRound(*renderer, false, round)) {
                result = 1;
                break;
            }
            for (size_t side = 0; side < kSideCount; ++side) {
                for (int night = 0; night < 2; ++night) {
                    const Cost& c = round.sides[side][night];
                    cpu[side][night].push_back(c.process / c.frames * 1e3);
                    thread[side][night].push_back(c.thread / c.frames * 1e3);
                    wall[side][night].push_back(c.wall / c.frames * 1e3);
                    ratio[side][night].push_back(round.sides[0][night].process / c.process);
                }
            }
        }
        if (result == 0) {
            std::printf(
                "\nms a drawn frame, median (min to max) of %d rounds; plain / side is the "
                "process CPU of the plain frame over this side's, round by round\n",
                rounds);
            std::printf("%-6s %-8s %-24s %-24s %-24s %s\n", "", "side", "process CPU",
                        "main thread CPU", "wall", "plain / side");
            for (int night = 0; night < 2; ++night) {
                for (size_t side = 0; side < kSideCount; ++side) {
                    std::printf("%-6s %-8s %-24s %-24s %-24s %s\n", night ? "night" : "day",
                                kSides[side].name, shown(spread(cpu[side][night]), 2).c_str(),
                                shown(spread(thread[side][night]), 2).c_str(),
                                shown(spread(wall[side][night]), 2).c_str(),
                                shown(spread(ratio[side][night]), 2).c_str());
                }
            }
        }
        std::printf("load average after: %s\n", machineLoad().c_str());
        runtime.reset();
    }
    SDL_Quit();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return result;
}
