#include "Host.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "AssetFolder.h"
#include "DataFolder.h"
#include "DesktopBridge.h"
#include "EventRecorder.h"
#include "HeadlessPlatform.h"
#include "QuitQuestion.h"
#include "RunSummary.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "WindowPlatform.h"
#include "engine/ContextRestore.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "gameplay/DirectLevel.h"
#include "gameplay/GamePlay.h"
#include "menus/MainMenuScreen.h"
#include "shell/GameRuntime.h"

namespace {

bool hasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr &&
        (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        return false;
    }
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

std::string displayName() {
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr) {
        return std::string("WAYLAND_DISPLAY=") + wayland;
    }
    const char* x11 = std::getenv("DISPLAY");
    return std::string("DISPLAY=") + (x11 == nullptr ? "" : x11);
}

// Why no window can be opened here, or "" when one can. SDL quietly takes its offscreen driver
// when the display named in the environment does not answer: a window there shows nothing.
std::string windowProblem() {
    if (!hasDisplay()) {
        return "no display to open a window on";
    }
    // With only an X display named, only X is asked: the Wayland client library would print a
    // complaint of its own about a session that was never there.
    const bool onlyX =
        std::getenv("WAYLAND_DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr;
    if (onlyX) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    const char* chosen = started ? SDL_GetCurrentVideoDriver() : nullptr;
    const std::string driver = chosen == nullptr ? "" : chosen;
    SDL_Quit();
    if (onlyX) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!started || driver == "offscreen" || driver == "dummy") {
        return "no display answers at " + displayName();
    }
    return {};
}

void useOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // No one listens to a headless run; keep whatever audio driver the caller chose.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Runs the steps real time has covered and draws the last; with none due, draws the same state.
// A frame nobody looks at runs its steps undrawn.
void advance(engine::Director& director, int steps, float step, bool draw) {
    if (steps == 0) {
        if (draw) {
            director.redrawFrame();
        }
        return;
    }
    for (int i = 1; i < steps; ++i) {
        director.stepFrame(step);
    }
    if (draw) {
        director.drawFrame(step);
    } else {
        director.stepFrame(step);
    }
}

bool loadScript(const std::string& path, std::vector<ScriptEvent>& events) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        std::cerr << "velmora: the script " << path << " is a folder\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "velmora: cannot read the script " << path << "\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ParsedScript parsed = parseScript(text.str());
    if (parsed.errorLine != 0) {
        std::cerr << "velmora: " << path << ":" << parsed.errorLine << ": " << parsed.error << "\n";
        return false;
    }
    events = std::move(parsed.events);
    return true;
}

}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() {
    shutDown();
}

int Host::run() {
    if (options_.checkDisplay) {
        const std::string problem = windowProblem();
        if (!problem.empty()) {
            std::cerr << "velmora: " << problem << "\n";
            return 1;
        }
        std::cout << "velmora: a window can be opened at " << displayName() << "\n";
        return 0;
    }
    if (const int failed = start(); failed != 0) {
        return failed;
    }
    if (options_.level) {
        const LevelChoice& level = *options_.level;
        const std::string problem = DirectLevelProblem(level.world, level.level, level.driveIn);
        if (!problem.empty()) {
            std::cerr << "velmora: --level: " << problem << "\n";
            return 2;
        }
        OpenLevelDirectly(level.world, level.level, level.driveIn);
    }
    loop();
    if (exitCode_ != 3) {
        checkScheduledScreenshots();
    }
    if (headless_ && exitCode_ != 3) {
        reportHeadlessRun();
    }
    shutDown();
    return exitCode_;
}

int Host::start() {
    headless_ = options_.headless || !hasDisplay();
    const std::string assets = options_.assets.empty() ? defaultAssetFolder() : options_.assets;
    if (!std::filesystem::is_directory(assets + "/480")) {
        std::cerr << "velmora: no resource directory 480 under " << assets
                  << " (build the velmora_pack target or pass --assets)\n";
        return 2;
    }
    if (options_.solution) {
        const LevelChoice& level = *options_.level;
        const std::filesystem::path drive =
            std::filesystem::path(assets) / solutionScriptName(level);
        if (!std::filesystem::is_regular_file(drive)) {
            // A level the game does not have has no drive either: say so, not that one is lost.
            std::string problem = LevelNameProblem(level.world, level.level, level.driveIn);
            const std::string levelFile = GamePlay::LevelFilePath(level.world, level.level);
            if (problem.empty() && !std::filesystem::is_regular_file(std::filesystem::path(assets) /
                                                                     "480" / levelFile)) {
                problem = "no level " + std::to_string(level.world) + "-" +
                          std::to_string(level.level) + " in the content (" + levelFile +
                          " is missing)";
            }
            if (!problem.empty()) {
                std::cerr << "velmora: --solution: " << problem << "\n";
                return 2;
            }
            std::cerr << "velmora: no stored drive for level " << level.world << "-" << level.level
                      << " by " << level.driveIn << ": " << drive.string()
                      << " is missing (the build's level solver writes it: build the "
                         "velmora_content target)\n";
            return 2;
        }
        options_.script = drive.string();
    }
    std::vector<ScriptEvent> script;
    if (!options_.script.empty() && !loadScript(options_.script, script)) {
        return 2;
    }
    if (options_.window || !headless_) {
        if (const std::string problem = windowProblem(); !problem.empty()) {
            if (options_.window) {
                std::cerr << "velmora: --window: " << problem << "\n";
                return 1;
            }
            std::cerr << "velmora: " << problem << "; running headless\n";
            headless_ = true;
        }
    }
    if (headless_) {
        useOffscreenDrivers();
    }

    const std::string dataDir =
        options_.dataDir.empty()
            ? defaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
            : options_.dataDir;
    if (options_.screenshotDir.empty()) {
        options_.screenshotDir = headless_ ? std::string() : dataDir;
    }
    if (!options_.script.empty()) {
        script_ = std::make_unique<ScriptPlayer>(std::move(script), options_.screenshotDir);
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log(engine::LogLevel::Error, "HOST",
                    std::string("cannot start SDL video: ") + SDL_GetError());
        return 1;
    }
    sdlStarted_ = true;
    if (!startPlatform(assets, dataDir)) {
        return 1;
    }

    GameRuntimeOptions game;
    game.engine.assetRoot = assets;
    game.engine.dataDirectory = dataDir;
    game.engine.audio = true;
    game.engine.audioLibraryNoise = options_.verbose;
    game.engine.renderer = true;
    game.engine.frameSize = platform_->surfaceSize();
    game.collisionOutlines = options_.debugCollision;
    runtime_ = std::make_unique<GameRuntime>(std::move(game));
    if (!runtime_->launched()) {
        return 1;
    }
    registerDesktopBridgeHandlers();
    return 0;
}

bool Host::startPlatform(const std::string& assets, const std::string& dataDir) {
    if (!headless_) {
        auto window = std::make_unique<WindowPlatform>(options_.screenshotDir);
        if (window->createSurface(options_.size)) {
            // The icon the desktop shows for the installed program, painted with the pack.
            const std::string icon = assets + "/icons/128x128/velmora.png";
            if (!window->setIcon(icon)) {
                engine::log(engine::LogLevel::Info, "HOST", "no window icon at " + icon);
            }
            window->setKeyBindings(loadKeyBindings(dataDir));
            // A player at a window is asked before the back key quits from the main menu.
            MainMenuScreen::SetQuitConfirmation(
                [surface = window->window()] { return askToQuit(surface); });
            platform_ = std::move(window);
            return true;
        }
        engine::log(engine::LogLevel::Info, "HOST", "no window: running headless");
        platform_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        headless_ = true;
        useOffscreenDrivers();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::log(engine::LogLevel::Error, "HOST",
                        std::string("cannot start the offscreen driver: ") + SDL_GetError());
            return false;
        }
    }
    platform_ = std::make_unique<HeadlessPlatform>();
    return platform_->createSurface(options_.size);
}

void Host::checkScheduledScreenshots() {
    for (const ScheduledScreenshot& shot : options_.screenshotsAt) {
        if (shot.frame >= framesRun_) {
            std::cerr << "velmora: the screenshot " << shot.file << " of frame " << shot.frame
                      << " was not taken: the run ended after " << framesRun_ << " frame(s)\n";
            exitCode_ = 1;
        }
    }
}

void Host::reportHeadlessRun() const {
    const std::string level = describeLevelAtEnd();
    if (!level.empty()) {
        std::cout << "velmora: " << level << "\n";
    }
    if (!options_.screenshotDir.empty() && screenshotsSaved_ > 0) {
        std::cout << "velmora: screenshots in " << options_.screenshotDir << "\n";
    }
}

void Host::loop() {
    engine::Director& director = engine::Director::instance();
    std::unique_ptr<EventRecorder> recorder;
    if (!options_.record.empty()) {
        recorder = std::make_unique<EventRecorder>(*this, engine::GLView::shared());
        if (!recorder->open(options_.record)) {
            std::cerr << "velmora: cannot write the recording " << options_.record << "\n";
            exitCode_ = 1;
            return;
        }
    }
    HostEvents& events = recorder ? static_cast<HostEvents&>(*recorder) : *this;
    // A scripted headless run ends once its last event and screenshot are behind it.
    const bool scripted = headless_ && (script_ || !options_.screenshotsAt.empty());
    uint64_t lastShotFrame = 0;
    for (const ScheduledScreenshot& shot : options_.screenshotsAt) {
        lastShotFrame = std::max(lastShotFrame, shot.frame);
    }

    for (uint64_t frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
        framesRun_ = frame + 1;
        if (recorder) {
            recorder->setFrame(frame);
        }
        bool moreEvents = platform_->pollEvents(frame, events);
        if (script_) {
            moreEvents = script_->play(frame, events) || moreEvents;
            if (!script_->failure().empty()) {
                std::cerr << "velmora: " << script_->failure() << "\n";
                exitCode_ = 3;
                return;
            }
        }
        for (const ScheduledScreenshot& shot : options_.screenshotsAt) {
            if (shot.frame == frame) {
                pendingShots_.push_back(
                    (std::filesystem::path(options_.screenshotDir) / shot.file).string());
            }
        }
        if (contextLossPending_ && !restoreContext()) {
            return;
        }
        // A script plays one step a frame, as it was written, in a window too.
        const double step = director.animationInterval();
        const int steps = script_ ? 1 : platform_->stepsDue(step);
        // While the game is in the background nothing is drawn and the last frame stays up.
        const bool animating = director.isAnimating();
        // Headless, the only eyes are the screenshots: the frames between them are stepped
        // through the same update undrawn, which leaves every result as a drawn run's.
        const bool looked = !headless_ || options_.drawEveryFrame || !pendingShots_.empty();
        if (animating) {
            advance(director, steps, static_cast<float>(step), looked);
        } else if (headless_ && looked) {
            // The last frame before the game went to the background may not have been drawn.
            director.redrawFrame();
        }
        saveScreenshots();
        if (animating && looked) {
            platform_->swap();
        }
        if (quitRequested_ || director.hasEnded() ||
            (scripted && !moreEvents && frame >= lastShotFrame)) {
            break;
        }
    }
    if (recorder && !recorder->close()) {
        std::cerr << "velmora: the recording " << options_.record << " was not fully written\n";
        exitCode_ = 1;
    }
}

bool Host::restoreContext() {
    contextLossPending_ = false;
    engine::Renderer* renderer = runtime_->engine().renderer();
    if (!platform_->recreateContext() || !engine::restoreGlContext(*renderer)) {
        engine::log(engine::LogLevel::Error, "HOST",
                    "the GL context could not be restored; stopping");
        exitCode_ = 1;
        return false;
    }
    engine::log(engine::LogLevel::Info, "HOST", "GL context re-created and restored");
    return true;
}

void Host::saveScreenshots() {
    for (const std::string& path : pendingShots_) {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ignored;
        if (!parent.empty()) {
            std::filesystem::create_directories(parent, ignored);
        }
        if (runtime_->engine().renderer()->saveFrame(path)) {
            engine::log(engine::LogLevel::Info, "HOST", "screenshot saved to " + path);
            ++screenshotsSaved_;
        } else {
            std::cerr << "velmora: cannot write the screenshot " << path << "\n";
            exitCode_ = 1;
        }
    }
    pendingShots_.clear();
}

void Host::shutDown() {
    if (!sdlStarted_) {
        return;
    }
    MainMenuScreen::SetQuitConfirmation(nullptr);
    // The game's scenes and textures go while their GL context still exists.
    runtime_.reset();
    platform_.reset();
    SDL_Quit();
    sdlStarted_ = false;
}

void Host::touchDown(int id, engine::Vec2 pixel) {
    engine::Director::instance().input().touchBegan(id, pixel);
}

void Host::touchMove(int id, engine::Vec2 pixel) {
    engine::Director::instance().input().touchMoved(id, pixel);
}

void Host::touchUp(int id, engine::Vec2 pixel) {
    engine::Director::instance().input().touchEnded(id, pixel);
}

void Host::touchCancel(int id, engine::Vec2 pixel) {
    engine::Director::instance().input().touchCancelled(id, pixel);
}

void Host::back() {
    engine::Director::instance().input().backKey();
}

void Host::background() {
    if (runtime_ != nullptr && !inBackground_) {
        inBackground_ = true;
        runtime_->enterBackground();
    }
}

void Host::foreground() {
    if (runtime_ != nullptr && inBackground_) {
        inBackground_ = false;
        runtime_->enterForeground();
    }
}

void Host::screenshot(const std::string& path) {
    pendingShots_.push_back(path);
}

void Host::contextLoss() {
    contextLossPending_ = true;
}

void Host::resized(engine::Size pixels) {
    engine::GLView::shared().setFrameSize(pixels);
}
