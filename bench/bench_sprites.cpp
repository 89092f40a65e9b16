// Sprite throughput: N sprites of one 32 x 32 image bouncing around an 800 x 480 offscreen
// surface, drawn through the engine (Director, Sprites, Renderer), against SDL's own
// testsprite2 on its GLES2 renderer doing the same on the same machine. Prints frames per
// second of both and their ratio for 1000 and 10000 sprites, with and without a colour tint.
// Each round runs the engine for --seconds (default 3) and testsprite2 for two of its
// five-second reports; the best of --rounds (default 3) rounds counts for each.
//
//   bench_sprites [--seconds S] [--rounds R] [--testsprite PATH]
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr const char* kDefaultTestsprite = "/usr/libexec/installed-tests/SDL2/testsprite2";

// testsprite2's own sprite, colour-keyed on its first pixel as testsprite2 does; a plain
// square when the file is not there.
std::unique_ptr<engine::Texture> loadSpriteTexture(const std::filesystem::path& bmp) {
    std::vector<uint8_t> rgba(32 * 32 * 4, 255);
    int w = 32;
    int h = 32;
    if (SDL_Surface* loaded = SDL_LoadBMP(bmp.c_str())) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (converted != nullptr) {
            w = converted->w;
            h = converted->h;
            rgba.assign(static_cast<size_t>(w) * h * 4, 0);
            const auto* pixels = static_cast<const uint8_t*>(converted->pixels);
            for (int y = 0; y < h; ++y) {
                std::copy(pixels + y * converted->pitch, pixels + y * converted->pitch + w * 4,
                          rgba.begin() + y * w * 4);
            }
            SDL_FreeSurface(converted);
            const uint8_t key[3] = {rgba[0], rgba[1], rgba[2]};
            for (size_t i = 0; i < rgba.size(); i += 4) {
                if (rgba[i] == key[0] && rgba[i + 1] == key[1] && rgba[i + 2] == key[2]) {
                    rgba[i + 3] = 0;
                }
            }
        }
    }
    return std::make_unique<engine::Texture>("sprite", w, h, std::move(rgba));
}

// Moves every sprite by its velocity each frame and bounces it off the edges; with a tint,
// every sprite's colour cycles too.
class BouncingLayer : public engine::Layer {
public:
    BouncingLayer(engine::Texture* texture, int count, bool tint) : tint_(tint) {
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> x(16, kWidth - 16);
        std::uniform_int_distribution<int> y(16, kHeight - 16);
        std::uniform_int_distribution<int> speed(-1, 1);
        for (int i = 0; i < count; ++i) {
            Ball ball;
            ball.sprite = addChild(engine::Sprite::createWithTexture(texture));
            ball.sprite->setPosition(static_cast<float>(x(random)), static_cast<float>(y(random)));
            do {
                ball.vx = static_cast<float>(speed(random));
                ball.vy = static_cast<float>(speed(random));
            } while (ball.vx == 0.f && ball.vy == 0.f);
            balls_.push_back(ball);
        }
        scheduleUpdate([this](float) { step(); });
    }

private:
    struct Ball {
        engine::Sprite* sprite;
        float vx, vy;
    };

    void step() {
        ++frame_;
        const engine::Color3B shade{static_cast<uint8_t>(frame_ * 3), 255,
                                    static_cast<uint8_t>(255 - frame_ * 5)};
        for (Ball& ball : balls_) {
            engine::Vec2 p = ball.sprite->position();
            p.x += ball.vx;
            p.y += ball.vy;
            if (p.x < 16.f || p.x > kWidth - 16.f) {
                ball.vx = -ball.vx;
                p.x += 2.f * ball.vx;
            }
            if (p.y < 16.f || p.y > kHeight - 16.f) {
                ball.vy = -ball.vy;
                p.y += 2.f * ball.vy;
            }
            ball.sprite->setPosition(p);
            if (tint_) {
                ball.sprite->setColor(shade);
            }
        }
    }

    std::vector<Ball> balls_;
    bool tint_;
    unsigned frame_ = 0;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double engineFps(SDL_Window* window, engine::Texture* texture, int count, bool tint,
                 double seconds) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    auto scene = std::make_unique<engine::Scene>();
    scene->addChild(std::make_unique<BouncingLayer>(texture, count, tint));
    director.runWithScene(std::move(scene));
    for (int i = 0; i < 30; ++i) {
        director.drawFrame(1.f / 60.f);
        SDL_GL_SwapWindow(window);
    }
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    while (secondsSince(start) < seconds) {
        director.drawFrame(1.f / 60.f);
        SDL_GL_SwapWindow(window);
        ++frames;
    }
    const double fps = frames / secondsSince(start);
    director.reset();
    return fps;
}

// Runs testsprite2 and reads the frames per second it logs every five seconds. The first
// report includes its start-up, so the second one counts; -1 when it cannot be run.
double testspriteFps(const std::string& program, int count, bool tint) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // testsprite2 finds icon.bmp next to itself.
        if (chdir(std::filesystem::path(program).parent_path().c_str()) != 0) {
            _exit(127);
        }
        const std::string n = std::to_string(count);
        std::vector<const char*> args = {program.c_str(), "--renderer", "opengles2", "--geometry",
                                         "800x480"};
        if (tint) {
            args.push_back("--cyclecolor");
        }
        args.push_back(n.c_str());
        args.push_back(nullptr);
        execv(program.c_str(), const_cast<char* const*>(args.data()));
        _exit(127);
    }
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        return -1;
    }
    std::string output;
    std::vector<double> reports;
    char buffer[4096];
    ssize_t got = 0;
    while (reports.size() < 2 && (got = read(pipeFds[0], buffer, sizeof(buffer))) > 0) {
        output.append(buffer, static_cast<size_t>(got));
        size_t marker = 0;
        reports.clear();
        while ((marker = output.find(" frames per second", marker)) != std::string::npos) {
            const size_t begin = output.rfind(' ', marker - 1);
            reports.push_back(std::atof(output.substr(begin + 1, marker - begin - 1).c_str()));
            ++marker;
        }
    }
    // SIGTERM reaches it as a quit event.
    kill(child, SIGTERM);
    while (read(pipeFds[0], buffer, sizeof(buffer)) > 0) {
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return reports.empty() ? -1 : reports.back();
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    int rounds = 3;
    std::string testsprite = kDefaultTestsprite;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds") {
            seconds = std::atof(argv[i + 1]);
        } else if (option == "--rounds") {
            rounds = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--testsprite") {
            testsprite = argv[i + 1];
        }
    }

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window =
        SDL_CreateWindow("bench_sprites", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "cannot create a GLES2 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    engine::GLView& view = engine::GLView::shared();
    view.setFrameSize({kWidth, kHeight});
    view.setDesignResolution({kWidth, kHeight});
    engine::Director& director = engine::Director::instance();
    director.setGLView(&view);
    director.setContentScaleFactor(1.f);
    auto renderer = std::make_unique<engine::Renderer>();
    if (!renderer->init()) {
        return 1;
    }
    director.setRenderer(renderer.get());
    auto texture = loadSpriteTexture(std::filesystem::path(testsprite).parent_path() / "icon.bmp");

    std::printf("%-8s %-6s %12s %14s %8s %6s\n", "sprites", "tint", "engine fps", "testsprite2 fps",
                "ratio", "goal");
    bool allMet = true;
    for (int count : {1000, 10000}) {
        for (bool tint : {false, true}) {
            // The machine may be shared: the two take turns and each keeps its best round.
            double ours = 0;
            double theirs = -1;
            for (int round = 0; round < rounds; ++round) {
                ours = std::max(ours, engineFps(window, texture.get(), count, tint, seconds));
                theirs = std::max(theirs, testspriteFps(testsprite, count, tint));
            }
            const double goal = count >= 10000 ? 2.0 : 1.0;
            if (theirs <= 0) {
                std::printf("%-8d %-6s %12.1f %14s %8s %6.1f\n", count, tint ? "yes" : "no", ours,
                            "n/a", "n/a", goal);
                allMet = false;
                continue;
            }
            const double ratio = ours / theirs;
            allMet = allMet && ratio >= goal;
            std::printf("%-8d %-6s %12.1f %14.1f %8.2f %6.1f%s\n", count, tint ? "yes" : "no", ours,
                        theirs, ratio, goal, ratio >= goal ? "" : "  (below goal)");
            std::fflush(stdout);
        }
    }
    director.setRenderer(nullptr);
    renderer.reset();
    texture.reset();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("%s\n", allMet ? "all goals met" : "some goals not met");
    return 0;
}
