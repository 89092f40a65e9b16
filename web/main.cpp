#include <emscripten.h>
#include <emscripten/html5.h>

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

EM_JS(char*, pageQuery, (), { return stringToNewUTF8(window.location.search); });

EM_JS(void, reportEnd, (int code, double frameMilliseconds), {
    Module.velmoraFrameTime = frameMilliseconds;
    Module.velmoraExit = code;
    Module.setStatus("Velmora has ended. Reload the page to play again.");
    if (Module.onVelmoraExit) {
        Module.onVelmoraExit(code);
    }
});

struct Page {
    HostOptions options;
    // What the game's own frames cost, the browser's work between them apart.
    double frameMilliseconds = 0.0;
    uint64_t framesTimed = 0;
    std::unique_ptr<Host> host;
    WindowPlatform* window = nullptr;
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

void frame() {
    Page& p = page();
    if (p.state == Page::State::Waiting) {
        if (!PageStorage::ready()) {
            return;
        }
        char* query = pageQuery();
        const PageRequest request = readPageQuery(query);
        std::free(query);
        if (!request.error.empty()) {
            std::cerr << "velmora: " << request.error << "\n";
            end(2);
            return;
        }
        p.options.assets = kContent;
        p.options.dataDir = PageStorage::kFolder;
        p.options.screenshotDir = kShots;
        if (request.size) {
            p.options.size = *request.size;
            p.options.sizeGiven = true;
        }
        if (!request.script.empty()) {
            // A scripted page runs as the headless demo does, every frame drawn, and ends.
            p.options.script = std::string(kDemo) + "/" + request.script + ".script";
            p.options.headless = true;
            p.options.drawEveryFrame = true;
        }
        p.host = std::make_unique<Host>(p.options);
        p.host->usePlatform([request](const std::string&) { return makePlatform(request); });
        if (const int failed = p.host->start(); failed != 0) {
            end(failed);
            return;
        }
        engine::SettingsStore::instance().setWriteListener([] { PageStorage::save(); });
        // Taken over from SDL's own listener, which would only queue it for a frame that a
        // hidden page does not get.
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
        // A canvas of a size asked for keeps it; otherwise it follows the browser window,
        // taken over from SDL's listener, which would size it by the window's old size.
        if (!request.size) {
            emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                           windowResized);
        }
        if (!p.host->beginFrames()) {
            end(p.host->endFrames());
            return;
        }
        p.state = Page::State::Running;
        // SDL may have opened the canvas at its size in the page's units, not the screen's.
        if (!request.size) {
            p.host->resized(fittedCanvas());
        }
        return;
    }
    if (p.state == Page::State::Running) {
        const double started = emscripten_get_now();
        const bool more = p.host->runFrame();
        p.frameMilliseconds += emscripten_get_now() - started;
        ++p.framesTimed;
        if (!more) {
            end(p.host->endFrames());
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
