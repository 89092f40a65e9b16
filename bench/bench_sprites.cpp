// Sprite throughput: N sprites of one 32 x 32 image bouncing around an 800 x 480 offscreen
// surface, drawn through the engine (Director, Sprites, Renderer), against the same work drawn
// through SDL's own GLES2 renderer (SDL_RenderCopy per sprite, with SDL's batching on, as SDL
// would batch for any program that does not pick a driver by name), and against SDL's own
// testsprite2 program where it is installed (libsdl2-tests). The engine and SDL sides use the
// same kind of GLES2 context in a shown offscreen window, the same image, nearest sampling,
// straight-alpha blending, the same starting places and speeds, the same warm-up and the same
// timed window; the engine starts through its runtime, as the program does. Both wait for the
// driver every second frame, so it is never more than two frames behind and no queue of
// unfinished frames grows; each window ends with a read of one pixel, so every frame counted
// has been drawn. testsprite2 runs as it is (its own 32 x 32 image, blending on, no vsync, its
// own loop, which does not wait for the driver, so the rasteriser draws in its calling thread)
// until it has logged its frames per second over its first five seconds, and is then stopped. Each
// measurement runs in a fresh child process; the sides take turns, and the median of --rounds
// rounds is given with the smallest and largest, beside each side's peak resident memory. A second
// table repeats the first two sides with a 1 x 1 scissor: almost nothing is rasterised, so it
// compares the CPU side.
//
//   bench_sprites [--seconds S] [--rounds R] [--warmup FRAMES] [--counts N,N,...]
#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchCommandLine.h"
#include "RoundFigures.h"
#include "engine/Director.h"
#include "engine/GlSurface.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kSide = 32;
// Frames the driver may be behind before a side waits for it.
constexpr int kFramesInFlight = 2;
constexpr const char* kTestSprite = "/usr/libexec/installed-tests/SDL2/testsprite2";
// Its first figure comes after five seconds of drawing; start-up comes before them.
constexpr double kTestSpriteSeconds = 7.0;

struct Options {
    double seconds = 2.0;
    int rounds = 5;
    int warmup = 30;
    std::vector<int> counts{100, 1000, 10000, 50000};
};

struct Setup {
    int count;
    bool scissor;
};

// A ring with a soft edge and a see-through outside: blending has real work to do.
std::vector<uint8_t> spritePixels() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kSide / 2.f;
            const float dy = static_cast<float>(y) + 0.5f - kSide / 2.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &rgba[static_cast<size_t>(y * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(40 + x * 6);
            p[1] = static_cast<uint8_t>(220 - y * 5);
            p[2] = 160;
            p[3] = r > 15.f ? 0 : static_cast<uint8_t>(r > 11.f ? 128 : 255);
        }
    }
    return rgba;
}

// Centres and speeds shared by both sides: whole-unit places, speeds of -1, 0 or 1 (never
// both 0), bouncing off the edges.
struct Ball {
    float x, y, vx, vy;
};

std::vector<Ball> startingBalls(int count) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> x(kSide / 2, kWidth - kSide / 2);
    std::uniform_int_distribution<int> y(kSide / 2, kHeight - kSide / 2);
    std::uniform_int_distribution<int> speed(-1, 1);
    std::vector<Ball> balls(static_cast<size_t>(count));
    for (Ball& ball : balls) {
        ball.x = static_cast<float>(x(random));
        ball.y = static_cast<float>(y(random));
        do {
            ball.vx = static_cast<float>(speed(random));
            ball.vy = static_cast<float>(speed(random));
        } while (ball.vx == 0.f && ball.vy == 0.f);
    }
    return balls;
}

void step(Ball& ball) {
    constexpr float half = kSide / 2.f;
    ball.x += ball.vx;
    ball.y += ball.vy;
    if (ball.x < half || ball.x > kWidth - half) {
        ball.vx = -ball.vx;
        ball.x += 2.f * ball.vx;
    }
    if (ball.y < half || ball.y > kHeight - half) {
        ball.vy = -ball.vy;
        ball.y += 2.f * ball.vy;
    }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Draws `frame` until the window is over, then reads one pixel back so that the GL work of
// every counted frame is done; frames per second over the whole window.
template <class Frame>
double timedFrames(const Options& options, Frame frame, void (*readPixel)(void*), void* ctx) {
    int frames = 0;
    const auto drawn = [&] {
        frame();
        if (++frames % kFramesInFlight == 0) {
            glFinish();
        }
    };
    for (int i = 0; i < options.warmup; ++i) {
        drawn();
    }
    readPixel(ctx);
    frames = 0;
    const auto start = std::chrono::steady_clock::now();
    while (secondsSince(start) < options.seconds) {
        drawn();
    }
    readPixel(ctx);
    return frames / secondsSince(start);
}

class BouncingLayer : public engine::Layer {
public:
    BouncingLayer(engine::Texture* texture, int count) : balls_(startingBalls(count)) {
        for (const Ball& ball : balls_) {
            engine::Sprite* sprite = addChild(engine::Sprite::createWithTexture(texture));
            sprite->setPosition(ball.x, ball.y);
            sprites_.push_back(sprite);
        }
        scheduleUpdate([this](float) {
            for (size_t i = 0; i < balls_.size(); ++i) {
                step(balls_[i]);
                sprites_[i]->setPosition(balls_[i].x, balls_[i].y);
            }
        });
    }

private:
    std::vector<Ball> balls_;
    std::vector<engine::Sprite*> sprites_;
};

void readGlPixel(void*) {
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void readSdlPixel(void* renderer) {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(static_cast<SDL_Renderer*>(renderer), &one, SDL_PIXELFORMAT_ABGR8888,
                         &pixel, 4);
}

bool startVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

// Both sides draw into a shown window: SDL's renderer draws nothing into a hidden one.
double engineFps(const Options& options, Setup setup) {
    if (!startVideo()) {
        return -1;
    }
    engine::GlSurface surface;
    engine::GlSurface::Options window;
    window.pixels = {kWidth, kHeight};
    window.shown = true;
    window.title = "bench_sprites";
    if (!surface.open(window)) {
        return -1;
    }
    SDL_GL_SetSwapInterval(0);
    // The engine as the program starts it: one runtime over the surface's context.
    engine::RuntimeOptions start;
    start.renderer = true;
    start.frameSize = window.pixels;
    engine::Runtime runtime(std::move(start));
    engine::Renderer* renderer = runtime.renderer();
    if (renderer == nullptr) {
        return -1;
    }
    if (setup.scissor) {
        renderer->setScissor(engine::Rect(0.f, 0.f, 1.f, 1.f));
    }
    engine::Director& director = engine::Director::instance();
    engine::Texture texture("sprite", kSide, kSide, spritePixels());
    auto scene = std::make_unique<engine::Scene>();
    scene->addChild(std::make_unique<BouncingLayer>(&texture, setup.count));
    director.runWithScene(std::move(scene));
    const double fps = timedFrames(
        options,
        [&] {
            director.drawFrame(1.f / 60.f);
            surface.swap();
        },
        readGlPixel, nullptr);
    // The sprites go before their texture.
    director.reset();
    return fps;
}

double sdlFps(const Options& options, Setup setup) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Naming a driver turns SDL's batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!startVideo()) {
        return -1;
    }
    // The same kind of context as the engine's side, made by SDL's renderer itself.
    engine::GlSurface::requestGles2();
    SDL_Window* window = SDL_CreateWindow("bench_sprites", 0, 0, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        return -1;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    const std::vector<uint8_t> pixels = spritePixels();
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (setup.scissor) {
        const SDL_Rect one{0, kHeight - 1, 1, 1};
        SDL_RenderSetClipRect(renderer, &one);
    }
    std::vector<Ball> balls = startingBalls(setup.count);
    const double fps = timedFrames(
        options,
        [&] {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (Ball& ball : balls) {
                step(ball);
                // SDL counts y downwards from the top.
                const SDL_Rect place{static_cast<int>(ball.x) - kSide / 2,
                                     kHeight - static_cast<int>(ball.y) - kSide / 2, kSide, kSide};
                SDL_RenderCopy(renderer, texture, nullptr, &place);
            }
            SDL_RenderPresent(renderer);
        },
        readSdlPixel, renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return fps;
}

struct Measured {
    double fps = -1;
    long peakKiB = 0;
};

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof(buffer))) > 0) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return text;
}

// What a child process wrote on its standard output, how it ended and its peak memory.
struct ChildRun {
    std::string text;
    bool exitedZero = false;
    long peakKiB = 0;
};

// Runs `inChild` in a child process whose output goes into a pipe; once `whileRunning` has
// returned (it is given the child's pid), reads the pipe to its end and waits for the child.
template <class InChild, class WhileRunning>
ChildRun runChild(InChild inChild, WhileRunning whileRunning) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        return run;
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        inChild(fds[1]);
        _exit(127);
    }
    close(fds[1]);
    if (child > 0) {
        whileRunning(child);
    }
    run.text = readAll(fds[0]);
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        run.exitedZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.peakKiB = usage.ru_maxrss;
    }
    return run;
}

// One side in a child process of its own: its frames per second and its peak memory.
Measured measure(double (*side)(const Options&, Setup), const Options& options, Setup setup) {
    const ChildRun run = runChild(
        [&](int out) {
            const std::string text = std::to_string(side(options, setup));
            _exit(write(out, text.data(), text.size()) < 0 ? 1 : 0);
        },
        [](pid_t) {});
    Measured measured;
    if (run.exitedZero && !run.text.empty()) {
        measured.fps = std::atof(run.text.c_str());
        measured.peakKiB = run.peakKiB;
    }
    return measured;
}

// SDL's testsprite2 with `count` sprites for `seconds`, then stopped: the frames per second it
// logged last (it logs them every five seconds), and its peak memory.
Measured testSprite(int count, double seconds) {
    const ChildRun run = runChild(
        [count](int out) {
            dup2(out, 1);
            dup2(out, 2);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_RENDER_BATCHING", "1", 1);
            // Its loop never waits for the driver: with the rasteriser's own threads the queue
            // of frames not yet drawn grew past 2 GiB in five seconds here. Drawing in its own
            // thread, every frame it counts is drawn before the next.
            setenv("LP_NUM_THREADS", "0", 1);
            const std::string sprites = std::to_string(count);
            const std::string icon =
                std::string(kTestSprite).substr(0, std::string(kTestSprite).rfind('/')) +
                "/icon.bmp";
            execl(kTestSprite, kTestSprite, "--renderer", "opengles2", "--geometry", "800x480",
                  "--blend", "blend", sprites.c_str(), icon.c_str(), static_cast<char*>(nullptr));
        },
        // It logs a line every few seconds: the pipe holds them until it has quit.
        [seconds](pid_t child) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            kill(child, SIGTERM);
        });
    Measured measured;
    const size_t at = run.text.rfind(" frames per second");
    if (run.peakKiB > 0 && at != std::string::npos) {
        const size_t from = run.text.rfind(' ', at - 1);
        measured.fps = std::atof(run.text.c_str() + (from == std::string::npos ? 0 : from + 1));
        measured.peakKiB = run.peakKiB;
    }
    return measured;
}

std::string figure(const std::vector<double>& values, int decimals) {
    if (values.empty()) {
        return "n/a";
    }
    const Spread m = spread(values);
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f [%.*f-%.*f]", decimals, m.median, decimals, m.min,
                  decimals, m.max);
    return text;
}

void table(const Options& options, bool scissor, bool withTestSprite) {
    std::printf("\n%s (median [min-max] of %d rounds, %.1f s windows)\n",
                scissor ? "CPU side: 1 x 1 scissor" : "Full frames", options.rounds,
                options.seconds);
    std::printf("%-7s %-23s %-23s %-23s %-18s %-14s %-14s %s\n", "sprites", "engine fps",
                "SDL renderer fps", "testsprite2 fps", "engine / SDL", "engine MiB", "SDL MiB",
                "testsprite2 MiB");
    for (int count : options.counts) {
        std::vector<double> ours, theirs, peer, ratios, oursMiB, theirsMiB, peerMiB;
        for (int round = 0; round < options.rounds; ++round) {
            const Measured a = measure(engineFps, options, {count, scissor});
            const Measured b = measure(sdlFps, options, {count, scissor});
            if (a.fps <= 0 || b.fps <= 0) {
                continue;
            }
            ours.push_back(a.fps);
            theirs.push_back(b.fps);
            ratios.push_back(a.fps / b.fps);
            oursMiB.push_back(static_cast<double>(a.peakKiB) / 1024.0);
            theirsMiB.push_back(static_cast<double>(b.peakKiB) / 1024.0);
            if (withTestSprite) {
                const Measured c = testSprite(count, kTestSpriteSeconds);
                if (c.fps > 0) {
                    peer.push_back(c.fps);
                    peerMiB.push_back(static_cast<double>(c.peakKiB) / 1024.0);
                }
            }
        }
        if (ratios.empty()) {
            std::printf("%-7d could not be measured\n", count);
            continue;
        }
        std::printf("%-7d %-23s %-23s %-23s %-18s %-14s %-14s %s\n", count, figure(ours, 1).c_str(),
                    figure(theirs, 1).c_str(), figure(peer, 1).c_str(), figure(ratios, 2).c_str(),
                    figure(oursMiB, 0).c_str(), figure(theirsMiB, 0).c_str(),
                    figure(peerMiB, 0).c_str());
        std::fflush(stdout);
    }
}

// "100,1000": each a whole number of sprites from 1 to a million.
bool readCounts(const std::string& text, std::vector<int>& counts) {
    counts.clear();
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const std::optional<uint64_t> n = engine::readWholeNumber(item, 1, 1000000);
        if (!n) {
            return false;
        }
        counts.push_back(static_cast<int>(*n));
    }
    return !counts.empty();
}

bool readSeconds(const std::string& text, double& seconds) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(value >= 0.1 && value <= 600.0)) {
        return false;
    }
    seconds = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    engine::CommandLine line(
        "bench_sprites",
        "usage: bench_sprites [--seconds S (2)] [--rounds R (5)] [--warmup FRAMES (30)] "
        "[--counts N,N,... (100,1000,10000,50000)]\n"
        "Sprite throughput of the engine against SDL's own GLES2 renderer.\n",
        VELMORA_VERSION);
    line.option(
        "--seconds", [&options](const std::string& v) { return readSeconds(v, options.seconds); },
        "seconds from 0.1 to 600");
    line.number("--rounds", options.rounds, 1, 1000);
    line.number("--warmup", options.warmup, 0, 100000);
    line.option(
        "--counts", [&options](const std::string& v) { return readCounts(v, options.counts); },
        "whole numbers from 1 to 1000000 with commas between");
    if (const std::optional<int> done = readBenchCommandLine(line, argc, argv)) {
        return *done;
    }
    std::printf("load average before: %s\n", machineLoad().c_str());
    const bool testSpriteThere = access(kTestSprite, X_OK) == 0;
    if (!testSpriteThere) {
        std::printf("%s is not installed (libsdl2-tests): no testsprite2 column\n", kTestSprite);
    }
    table(options, false, testSpriteThere);
    table(options, true, false);
    std::printf("\nload average after: %s\n", machineLoad().c_str());
    return 0;
}
