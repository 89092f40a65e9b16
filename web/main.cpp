#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "Host.h"
#include "PageQuery.h"
#include "PageStorage.h"
#include "WindowPlatform.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

// Where the page's preloaded files lie in Emscripten's file system.
constexpr const char* kContent = "/content";
constexpr const char* kDemo = "/demo";
constexpr const char* kShots = "/shots";
// Each stored drive's empty store, in memory only.
constexpr const char* kDrives = "/drives";

EM_JS(char*, pageQuery, (), { return stringToNewUTF8(window.location.search); });

EM_JS(void, reportEnd, (int code, double frameMilliseconds), {
    Module.velmoraFrameTime = frameMilliseconds;
    Module.velmoraExit = code;
    Module.setStatus("Velmora has ended. Reload the page to play again.");
    if (Module.onVelmoraExit) {
        Module.onVelmoraExit(code);
    }
});

// SDL's page audio closes its device without taking its processor's handler away, and an
// audio event already queued then calls into the freed device; with the next run's device
// opened by then, that call lands in freed memory. The handler goes before the device does.
EM_JS(void, silenceClosingAudio, (), {
    const sdl = Module["SDL2"];
    if (sdl && sdl.audio && sdl.audio.scriptProcessorNode) {
        sdl.audio.scriptProcessorNode["onaudioprocess"] = function(){};
    }
});

// An undrawn run (the stored drives) steps this long each animation frame: nothing looks at
// its frames, so more of them a frame change nothing, and the page still answers between.
constexpr double kUndrawnMillisecondsPerFrame = 50.0;

struct Page {
    PageRequest request;
    // What the game's own frames cost, the browser's work between them apart.
    double frameMilliseconds = 0.0;
    uint64_t framesTimed = 0;
    std::unique_ptr<Host> host;
    WindowPlatform* window = nullptr;
    size_t drivesDone = 0;
    int worstExit = 0;
    enum class State { Waiting, Running, Ended } state = State::Waiting;
};

Page& page() {
    static Page instance;
    return instance;
}

void end(int code) {
    Page& p = page();
    p.state = Page::State::Ended;
    engine::SettingsStore::instance().setWriteListener(nullptr);
    silenceClosingAudio();
    p.host.reset();
    PageStorage::save();
    emscripten_cancel_main_loop();
    reportEnd(code,
              p.framesTimed == 0 ? 0.0 : p.frameMilliseconds / static_cast<double>(p.framesTimed));
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Page& p = page();
    if (p.state == Page::State::Running && p.window != nullptr) {
        p.window->pageShown(event->hidden == 0, *p.host);
    }
    if (event->hidden != 0) {
        PageStorage::save();
    }
    return EM_FALSE;
}

// The canvas fills the browser window (the page's style says so); it gets as many pixels as the
// screen shows there.
engine::Size fittedCanvas() {
    double width = 800.0;
    double height = 480.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    const double density = emscripten_get_device_pixel_ratio();
    return {static_cast<float>(width * density), static_cast<float>(height * density)};
}

EM_BOOL windowResized(int, const EmscriptenUiEvent*, void*) {
    Page& p = page();
    if (p.state == Page::State::Running) {
        p.host->resized(fittedCanvas());
    }
    return EM_FALSE;
}

std::unique_ptr<Platform> makePlatform(const PageRequest& request) {
    auto window = std::make_unique<WindowPlatform>(kShots);
    window->runOnPage();
    WindowPlatform* raw = window.get();
    if (!window->createSurface(request.size.value_or(fittedCanvas()))) {
        return nullptr;
    }
    page().window = raw;
    return window;
}

bool playingDrives() {
    return !page().request.drives.empty();
}

HostOptions runOptions(const PageRequest& request, size_t drive) {
    HostOptions options;
    options.assets = kContent;
    options.dataDir = PageStorage::kFolder;
    options.screenshotDir = kShots;
    if (request.size) {
        options.size = *request.size;
        options.sizeGiven = true;
    }
    options.level = request.level;
    if (!request.script.empty()) {
        // A scripted page runs as the headless demo does, every frame drawn, and ends.
        options.script = std::string(kDemo) + "/" + request.script + ".script";
        options.headless = true;
        options.drawEveryFrame = true;
    } else if (!request.drives.empty()) {
        // A stored drive runs as the native replay does: headless, undrawn, from an empty store
        // that is not the player's.
        const LevelChoice& level = request.drives[drive];
        options.level = level;
        options.solution = true;
        options.headless = true;
        options.dataDir = std::string(kDrives) + "/" + std::to_string(drive);
        options.screenshotDir.clear();
        std::cout << "velmora: drive " << level.world << "-" << level.level << "-" << level.driveIn
                  << std::endl;
    }
    return options;
}

// Starts the next run the page was asked for; false once it has ended the page.
bool startRun() {
    Page& p = page();
    p.host = std::make_unique<Host>(runOptions(p.request, p.drivesDone));
    p.host->usePlatform(
        [request = p.request](const std::string&) { return makePlatform(request); });
    if (const int failed = p.host->start(); failed != 0) {
        end(failed);
        return false;
    }
    engine::SettingsStore::instance().setWriteListener([] { PageStorage::save(); });
    // Taken over from SDL's own listener, which would only queue it for a frame that a hidden
    // page does not get; SDL sets its own again with each run's window.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // A canvas of a size asked for keeps it; otherwise it follows the browser window, taken over
    // from SDL's listener, which would size it by the window's old size.
    if (!p.request.size) {
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                       windowResized);
    }
    if (!p.host->beginFrames()) {
        end(p.host->endFrames());
        return false;
    }
    p.state = Page::State::Running;
    // SDL may have opened the canvas at its size in the page's units, not the screen's.
    if (!p.request.size) {
        p.host->resized(fittedCanvas());
    }
    return true;
}

// The run that just ended: the next stored drive starts, or the page ends with the worst code.
void runEnded() {
    Page& p = page();
    silenceClosingAudio();
    const int code = p.host->endFrames();
    p.host.reset();
    p.window = nullptr;
    p.worstExit = std::max(p.worstExit, code);
    if (playingDrives() && ++p.drivesDone < p.request.drives.size()) {
        startRun();
        return;
    }
    end(p.worstExit);
}

void frame() {
    Page& p = page();
    if (p.state == Page::State::Waiting) {
        if (!PageStorage::ready()) {
            return;
        }
        char* query = pageQuery();
        p.request = readPageQuery(query);
        std::free(query);
        if (!p.request.error.empty()) {
            std::cerr << "velmora: " << p.request.error << "\n";
            end(2);
            return;
        }
        startRun();
        return;
    }
    if (p.state == Page::State::Running) {
        const double started = emscripten_get_now();
        bool more = true;
        do {
            more = p.host->runFrame();
            ++p.framesTimed;
        } while (more && playingDrives() &&
                 emscripten_get_now() - started < kUndrawnMillisecondsPerFrame);
        p.frameMilliseconds += emscripten_get_now() - started;
        if (!more) {
            runEnded();
        }
    }
}

}  // namespace

int main() {
    PageStorage::mount();
    // Every animation frame the browser gives, never blocking it: each runs the whole game
    // steps the page's clock has covered.
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    return 0;
}
