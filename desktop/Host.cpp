/*
 * Runs the game on the desktop: picks a window or a headless surface, feeds in events from the
 * platform and a script, steps and draws frames, and turns the outcome into an exit code. run goes
 * through start, loop and endFrames; a failed start returns its code at once and leaves teardown
 * to the destructor. Events arrive through events_, which is either this Host or a recorder that
 * passes them on to it. Screenshots, context loss and quit requests are only noted when they
 * arrive, and runFrame acts on them later in the same frame.
 */
#include "Host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "AssetFolder.h"
#include "DataFolder.h"
#include "DesktopBridge.h"
#include "EventRecorder.h"
#include "HeadlessPlatform.h"
#include "QuitQuestion.h"
#include "RunSummary.h"
#include "ScriptPlayer.h"
#include "WindowPlacement.h"
#include "WindowPlatform.h"
#include "engine/ContextRestore.h"
#include "engine/Director.h"
#include "engine/FileRules.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "gameplay/DirectLevel.h"
#include "gameplay/LevelFace.h"
#include "gameplay/Script.h"
#include "menus/MainMenuScreen.h"
#include "shell/GameRuntime.h"

namespace {

// SDL_VIDEODRIVER outranks the display variables: with offscreen or dummy named there the answer
// is false even inside a desktop session. Only the environment is read, so true does not prove
// that the display answers; windowProblem tries that.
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
    // DISPLAY may be unset here, and a string must not be built from a null pointer.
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
    // A trial start of SDL video: the driver it settles on shows whether a real display answered.
    // The name is copied into a string because SDL_Quit follows. That call shuts down all of SDL,
    // so this function has to run before start's own SDL_Init.
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    const char* chosen = started ? SDL_GetCurrentVideoDriver() : nullptr;
    const std::string driver = chosen == nullptr ? "" : chosen;
    SDL_Quit();
    // Undone so that the trial's choice does not bind the real start.
    if (onlyX) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!started || driver == "offscreen" || driver == "dummy") {
        return "no display answers at " + displayName();
    }
    return {};
}

// Must run before SDL's video subsystem starts, because the driver is chosen then. The last
// argument 1 replaces a video driver already named, while 0 sets the audio driver only if none is.
void useOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // No one listens to a headless run; keep whatever audio driver the caller chose.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The events of the script read from `path`, or false after one line saying why there are none.
bool loadScript(const std::string& path, const engine::FileBytes& file,
                std::vector<ScriptEvent>& events) {
    if (!file.bytes) {
        std::cerr << "velmora: cannot read the script " << engine::shownPath(path) << ": "
                  << file.error << "\n";
        return false;
    }
    ParsedScript parsed = parseScript(*file.bytes);
    // An errorLine of 0 means the whole script was parsed. On either failure the caller's events
    // are left untouched.
    if (parsed.errorLine != 0) {
        std::cerr << "velmora: " << path << ":" << parsed.errorLine << ": " << parsed.error << "\n";
        return false;
    }
    events = std::move(parsed.events);
    return true;
}

// A screenshot's name inside the folder its path was made from (folder / name).
std::string nameInside(const std::string& folder, const std::string& path) {
    // With the folder "shots", the path "shots/a.png" gives "a.png": the search for a character
    // other than a slash starts at index 5 and stops at 6. A path that does not begin with the
    // folder's text comes back whole, and the folder itself gives an empty name.
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0) {
        return path;
    }
    const size_t start = path.find_first_not_of('/', folder.size());
    return start == std::string::npos ? std::string() : path.substr(start);
}

}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {}

// Covers the early returns of start, after which endFrames never runs. After a full run shutDown
// has already been called and returns at once.
Host::~Host() {
    shutDown();
}

// Gives 0 on success, 1 when a display, surface or output file fails, 2 when the content, script
// or level asked for cannot be used, and 3 when the script fails while playing.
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
    loop();
    return endFrames();
}

// True as well when no level was asked for. A rejected choice is reported before anything is
// opened, and start turns the false into exit code 2.
bool Host::openLevelAsked() {
    if (options_.level) {
        const LevelChoice& level = *options_.level;
        const std::string problem = DirectLevelProblem(level.world, level.level, level.driveIn);
        if (!problem.empty()) {
            std::cerr << "velmora: --level: " << problem << "\n";
            return false;
        }
        OpenLevelDirectly(level.world, level.level, level.driveIn);
    }
    return true;
}

int Host::endFrames() {
    // Closing comes first because it is what tells whether every line reached the file; a
    // recording with lost lines must still change the exit code.
    if (recorder_ && !recorder_->close()) {
        std::cerr << "velmora: the recording " << options_.record << " was not fully written\n";
        exitCode_ = 1;
    }
    recorder_.reset();
    // Code 3 marks a script that failed part way. The run stopped short, so missing screenshots
    // and the level's state would only repeat that.
    if (exitCode_ != 3) {
        checkScheduledScreenshots();
    }
    if (headless_ && exitCode_ != 3) {
        reportHeadlessRun();
    }
    shutDown();
    return exitCode_;
}

// Content, script and display are checked before SDL starts, so those failures return with nothing
// to tear down. After that the order is fixed: SDL, then the platform, then the runtime, which
// needs the surface's size, then the bridge handlers and the level asked for.
int Host::start() {
    // A platform from outside has its own surface: a script there reports as a headless run.
    headless_ = options_.headless || (!platformMaker_ && !hasDisplay());
    const std::string assets = options_.assets.empty() ? defaultAssetFolder() : options_.assets;
    if (const std::string problem = engine::folderProblem(assets + "/480"); !problem.empty()) {
        if (problem == engine::kMissingFolder) {
            std::cerr << "velmora: no resource directory 480 under " << engine::shownPath(assets)
                      << " (build the velmora_pack target or pass --assets)\n";
        } else {
            std::cerr << "velmora: cannot use the content folder " << engine::shownPath(assets)
                      << ": " << problem << "\n";
        }
        return 2;
    }
    engine::FileBytes scriptFile;
    // A solution needs options_.level to be set, since the optional is read without a test.
    if (options_.solution) {
        // The drive lies in the pack, so it is held to the pack's rules: no link out of it.
        const LevelChoice& level = *options_.level;
        const std::string drive = assets + "/" + solutionScriptName(level);
        scriptFile = engine::readFileInside(assets, drive);
        if (!scriptFile.bytes) {
            if (scriptFile.error == engine::kMissingFile) {
                // A level the game does not have has no drive either: say so, not that one is
                // lost.
                std::string problem = LevelNameProblem(level.world, level.level, level.driveIn);
                const std::string levelFile = LevelFace::FilePath(level.world, level.level);
                // With an error code passed in, is_regular_file answers false instead of throwing
                // when the path cannot be examined, so such a level counts as missing.
                std::error_code error;
                if (problem.empty() &&
                    !std::filesystem::is_regular_file(
                        std::filesystem::path(assets) / "480" / levelFile, error)) {
                    problem = "no level " + std::to_string(level.world) + "-" +
                              std::to_string(level.level) + " in the content (" + levelFile +
                              " is missing)";
                }
                if (!problem.empty()) {
                    std::cerr << "velmora: --solution: " << problem << "\n";
                    return 2;
                }
            }
            std::cerr << "velmora: no stored drive for level " << level.world << "-" << level.level
                      << " by " << level.driveIn << ": " << engine::shownPath(drive) << ": "
                      << scriptFile.error
                      << (scriptFile.error == engine::kMissingFile
                              ? " (the build's level solver writes it: build the velmora_content "
                                "target)"
                              : "")
                      << "\n";
            return 2;
        }
        // The stored drive takes the place of any script path given, and from here on it is parsed
        // and played like one.
        options_.script = drive;
    } else if (!options_.script.empty()) {
        scriptFile = engine::readRegularFile(options_.script);
    }
    std::vector<ScriptEvent> script;
    if (!options_.script.empty() && !loadScript(options_.script, scriptFile, script)) {
        return 2;
    }
    // headless_ may already be true for want of a display. An explicit request for a window must
    // still be tested and fail then, instead of quietly running headless.
    if (!platformMaker_ && (options_.window || !headless_)) {
        if (const std::string problem = windowProblem(); !problem.empty()) {
            if (options_.window) {
                std::cerr << "velmora: --window: " << problem << "\n";
                return 1;
            }
            std::cerr << "velmora: " << problem << "; running headless\n";
            headless_ = true;
        }
    }
    if (headless_ && !platformMaker_) {
        useOffscreenDrivers();
    }

    dataDir_ = options_.dataDir.empty()
                   ? defaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                   : options_.dataDir;
    // Settled before the ScriptPlayer is made, as it receives the folder. When the folder is
    // empty, runFrame's join leaves a scheduled file name as it was given.
    if (options_.screenshotDir.empty()) {
        options_.screenshotDir = headless_ ? std::string() : dataDir_;
    }
    if (!options_.script.empty()) {
        script_ = std::make_unique<ScriptPlayer>(std::move(script), options_.screenshotDir);
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log(engine::LogLevel::Error, "HOST",
                    std::string("cannot start SDL video: ") + SDL_GetError());
        return 1;
    }
    // Set as soon as SDL is up, so that shutDown cleans up after each later return from here.
    sdlStarted_ = true;
    if (!startPlatform(assets)) {
        return 1;
    }

    GameRuntimeOptions game;
    game.engine.assetRoot = assets;
    game.engine.dataDirectory = dataDir_;
    game.engine.audio = true;
    game.engine.audioLibraryNoise = options_.verbose;
    game.engine.renderer = true;
    // The surface's own pixel size, which can differ from the size asked for on a dense screen, so
    // the platform must exist before the runtime.
    game.engine.frameSize = platform_->surfaceSize();
    game.collisionOutlines = options_.debugCollision;
    runtime_ = std::make_unique<GameRuntime>(std::move(game));
    if (!runtime_->launched()) {
        return 1;
    }
    registerDesktopBridgeHandlers();
    return openLevelAsked() ? 0 : 2;
}

// A size given by the caller outranks the stored placement. Otherwise the placement kept from an
// earlier run is fitted to the displays present now, and if none results options_.size is used.
// The returned size is what startPlatform then creates the surface with.
engine::Size Host::openWindowAt(WindowPlatform& window) const {
    std::optional<WindowPlacement> placement;
    if (!options_.sizeGiven) {
        if (const std::optional<WindowPlacement> stored = readWindowPlacement(dataDir_)) {
            std::vector<engine::Rect> displays;
            for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
                SDL_Rect area;
                // A display whose usable area SDL cannot tell is left out, so the list given to
                // fitPlacement may be empty.
                if (SDL_GetDisplayUsableBounds(i, &area) == 0) {
                    displays.push_back({static_cast<float>(area.x), static_cast<float>(area.y),
                                        static_cast<float>(area.w), static_cast<float>(area.h)});
                }
            }
            placement = fitPlacement(*stored, displays);
        }
    }
    window.openAt(placement, options_.fullscreen);
    if (!placement) {
        return options_.size;
    }
    return {static_cast<float>(placement->width), static_cast<float>(placement->height)};
}

// A platform from outside is taken as it is, and null from its maker fails the start. A window
// that cannot be created does not: control falls through to the headless platform at the end, with
// headless_ changed to match for all later decisions.
bool Host::startPlatform(const std::string& assets) {
    if (platformMaker_) {
        platform_ = platformMaker_(assets);
        return platform_ != nullptr;
    }
    if (!headless_) {
        auto window = std::make_unique<WindowPlatform>(options_.screenshotDir);
        const engine::Size size = openWindowAt(*window);
        if (window->createSurface(size)) {
            // The icon the desktop shows for the installed program, painted with the pack.
            const std::string icon = assets + "/icons/128x128/velmora.png";
            if (!window->setIcon(icon)) {
                engine::log(engine::LogLevel::Info, "HOST", "no window icon at " + icon);
            }
            window->setKeyBindings(loadKeyBindings(dataDir_));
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
        // SDL picks its driver when the video subsystem starts, so the change takes hold only
        // between the stop above and the start below.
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
        // Frames count from 0 and framesRun_ is a count, so a screenshot at frame 10 needs 11
        // frames. After 10 frames the test is 10 >= 10 and the screenshot is reported as missed.
        if (shot.frame >= framesRun_) {
            std::cerr << "velmora: the screenshot " << shot.file << " of frame " << shot.frame
                      << " was not taken: the run ended after " << framesRun_ << " frame(s)\n";
            exitCode_ = 1;
        }
    }
}

void Host::reportHeadlessRun() {
    if (const std::string failure = levelLoadFailure(); !failure.empty()) {
        std::cerr << "velmora: " << failure << "\n";
        // Raises 0 or 1 to 2 but never lowers a higher code.
        exitCode_ = std::max(exitCode_, 2);
        return;
    }
    const std::string level = describeLevelAtEnd();
    if (!level.empty()) {
        std::cout << "velmora: " << level << "\n";
    }
    if (const std::string clear = clearWatch_.describe(); !clear.empty()) {
        std::cout << "velmora: " << clear << "\n";
    }
    if (!options_.screenshotDir.empty() && screenshotsSaved_ > 0) {
        std::cout << "velmora: screenshots in " << options_.screenshotDir << "\n";
    }
}

void Host::loop() {
    if (!beginFrames()) {
        return;
    }
    while (runFrame()) {
    }
}

bool Host::beginFrames() {
    if (!options_.record.empty()) {
        // The recorder needs the Director's view to turn pixels into design coordinates, so this
        // can only happen once start has launched the runtime.
        recorder_ = std::make_unique<EventRecorder>(*this, *engine::Director::instance().glView());
        if (!recorder_->open(options_.record)) {
            std::cerr << "velmora: cannot write the recording " << options_.record << "\n";
            recorder_.reset();
            exitCode_ = 1;
            return false;
        }
    }
    events_ = recorder_ ? static_cast<HostEvents*>(recorder_.get()) : this;
    // A scripted headless run ends once its last event and screenshot are behind it.
    scripted_ = headless_ && (script_ || !options_.screenshotsAt.empty());
    lastShotFrame_ = 0;
    // runFrame keeps a scripted run going until this frame; it stays 0 when no screenshot is
    // scheduled.
    for (const ScheduledScreenshot& shot : options_.screenshotsAt) {
        lastShotFrame_ = std::max(lastShotFrame_, shot.frame);
    }
    frame_ = 0;
    return true;
}

bool Host::runFrame() {
    // With a limit of 3, frames 0, 1 and 2 run and the fourth call stops here, before framesRun_
    // changes. A limit of 0 runs none.
    if (options_.frames && frame_ >= *options_.frames) {
        return false;
    }
    engine::Director& director = engine::Director::instance();
    const uint64_t frame = frame_++;
    framesRun_ = frame + 1;
    // Set before any event is polled, because the recorder stamps each line with this number.
    if (recorder_) {
        recorder_->setFrame(frame);
    }
    bool moreEvents = platform_->pollEvents(frame, *events_);
    if (script_) {
        // play stands left of the || so that it runs each frame. With the operands swapped, a
        // platform that expects more events would keep the script from playing.
        moreEvents = script_->play(frame, *events_) || moreEvents;
        if (!script_->failure().empty()) {
            std::cerr << "velmora: " << script_->failure() << "\n";
            exitCode_ = 3;
            return false;
        }
    }
    // Queued before looked is worked out below, so that a headless run draws the frame it is about
    // to save.
    for (const ScheduledScreenshot& shot : options_.screenshotsAt) {
        if (shot.frame == frame) {
            pendingShots_.push_back(
                (std::filesystem::path(options_.screenshotDir) / shot.file).string());
        }
    }
    // Done after the frame's events are in and before anything is drawn, so no drawing happens in
    // a lost context.
    if (contextLossPending_ && !restoreContext()) {
        return false;
    }
    // A resize that waited for a screen change is done before the frame runs.
    runtime_->applyPendingResize();
    // A script plays one step a frame, as it was written, in a window too.
    const double step = director.animationInterval();
    const int steps = script_ ? 1 : platform_->stepsDue(step);
    // While the game is in the background nothing is drawn and the last frame stays up.
    const bool animating = director.isAnimating();
    // Headless, the only eyes are the screenshots: the frames between them are stepped
    // through the same update undrawn, which leaves every result as a drawn run's.
    const bool looked = !headless_ || options_.drawEveryFrame || !pendingShots_.empty();
    if (animating) {
        director.runSteps(steps, static_cast<float>(step), looked);
    } else if (headless_ && looked) {
        // The last frame before the game went to the background may not have been drawn.
        director.redrawFrame();
    }
    // Sampled after the steps, so it sees the state this frame produced.
    if (options_.solution) {
        clearWatch_.sample(frame);
    }
    // Saved before the swap, since GL leaves the back buffer's content undefined after one.
    saveScreenshots();
    if (animating && looked) {
        platform_->swap();
    }
    // A scripted headless run ends when no events are left and the latest screenshot is reached:
    // with the last event at frame 5 and a screenshot at 9, frame 9 is the last. In a window
    // scripted_ is false, so the game stays open after its script.
    return !(quitRequested_ || director.hasEnded() ||
             (scripted_ && !moreEvents && frame >= lastShotFrame_));
}

bool Host::restoreContext() {
    // Cleared first, so one reported loss leads to one attempt.
    contextLossPending_ = false;
    engine::Renderer* renderer = runtime_->engine().renderer();
    // The || keeps the order: GL objects are restored only once the new context exists.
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
    const std::string& folder = options_.screenshotDir;
    for (const std::string& path : pendingShots_) {
        std::error_code ignored;
        if (!folder.empty()) {
            // The error can be dropped, because a folder that could not be made shows up as a
            // failure to create the file just below.
            std::filesystem::create_directories(folder, ignored);
        }
        const engine::WritableFile file =
            engine::createFileInside(folder, nameInside(folder, path));
        if (file.fd < 0) {
            std::cerr << "velmora: " << (file.refused ? "refused" : "cannot write")
                      << " the screenshot " << path << ": " << file.error << "\n";
            // A refused path counts as 2 and a failed write as 1; max keeps a higher code from
            // earlier.
            exitCode_ = std::max(exitCode_, file.refused ? 2 : 1);
        } else if (runtime_->engine().renderer()->saveFrame(file.fd, path)) {
            engine::log(engine::LogLevel::Info, "HOST", "screenshot saved to " + path);
            ++screenshotsSaved_;
        } else {
            std::cerr << "velmora: cannot write the screenshot " << path << "\n";
            exitCode_ = std::max(exitCode_, 1);
        }
    }
    // Failed paths are cleared too, so each is tried once and does not force later headless frames
    // to be drawn.
    pendingShots_.clear();
}

// Both endFrames and the destructor call this; sdlStarted_ turns the second call into a no-op.
void Host::shutDown() {
    if (!sdlStarted_) {
        return;
    }
    // The placement is read from the live window, so it is stored before the platform goes. For a
    // headless, foreign or absent platform the cast gives null and nothing is written.
    if (const auto* window = dynamic_cast<const WindowPlatform*>(platform_.get())) {
        if (!writeWindowPlacement(dataDir_, window->placement())) {
            engine::log(engine::LogLevel::Warning, "HOST",
                        "cannot keep the window's size and place in " + dataDir_);
        }
    }
    // The callback set in startPlatform holds the window's handle, so it is removed before the
    // platform that owns the window.
    MainMenuScreen::SetQuitConfirmation(nullptr);
    // The game's scenes and textures go while their GL context still exists.
    runtime_.reset();
    // The platform's window and context belong to SDL, so they are released before SDL_Quit.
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
    // inBackground_ pairs the two calls: a second background before a foreground is dropped, as is
    // a foreground without a background, so the runtime hears of each change once.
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

// Only queued: saveScreenshots writes it after the frame's steps, and a waiting path makes a
// headless frame be drawn.
void Host::screenshot(const std::string& path) {
    pendingShots_.push_back(path);
}

// Only noted, so the context is not replaced while events are still being delivered.
void Host::contextLoss() {
    contextLossPending_ = true;
}

void Host::resized(engine::Size pixels) {
    if (runtime_ == nullptr || !platform_) {
        return;
    }
    // A window resized by the player already has the new size and skips this; a size that comes
    // from a script does not, and the surface has to follow.
    if (platform_->surfaceSize() != pixels) {
        switch (platform_->resizeSurface(pixels)) {
            case Platform::Resize::Done:
                break;
            case Platform::Resize::NewContext:
                if (!engine::restoreGlContext(*runtime_->engine().renderer())) {
                    // The new context could not be filled. The flag makes runFrame try once more
                    // with another context before it draws.
                    contextLossPending_ = true;
                }
                break;
            case Platform::Resize::Failed:
                engine::log(engine::LogLevel::Error, "HOST",
                            "the surface could not take the new size; stopping");
                exitCode_ = 1;
                // The frame in progress still runs to its end, and then runFrame returns false.
                quitRequested_ = true;
                return;
        }
    }
    // The screen fits the size the surface has now (a window reports later sizes itself), at
    // once unless a screen change is on its way.
    runtime_->resizeFrame(platform_->surfaceSize());
    runtime_->applyPendingResize();
}
