/*
 * Answers questions about the running game as JSON text, reading the engine's director, the
 * running level and the scene without changing them. Both exported functions build their answer in
 * the one string that answer() holds and return a pointer into it. A call to either therefore
 * overwrites what the other returned, and a caller must copy the text before asking again.
 */
#include "PageState.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DesignToPixel.h"
#include "ScreenElements.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "gameplay/LevelView.h"

namespace {

// Static, so the pointer handed to the page's script outlives the call that made it.
std::string& answer() {
    static std::string text;
    return text;
}

const char* boolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The JSON grows in nested pieces: head stops after "level": and body after "car":, so whatever
// follows must supply that value and close the open braces, one without a level and two within it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_page_state() {
    const engine::Director& director = engine::Director::instance();
    // snprintf cuts off what does not fit, so a field added to the format may need a larger buffer
    // to keep the JSON whole.
    char head[160];
    std::snprintf(head, sizeof head, R"({"frames":%llu,"animating":%s,"paused":%s,"level":)",
                  static_cast<unsigned long long>(director.frameCount()),
                  boolText(director.isAnimating()), boolText(director.isPaused()));
    std::string& text = answer();
    text = head;
    const std::optional<LevelView> level = LevelView::Running();
    if (!level) {
        text += "null}";
        return text.c_str();
    }
    char body[320];
    std::snprintf(body, sizeof body,
                  R"({"playing":%s,"parked":%s,"seconds":%.3f,"crashes":%d,"car":)",
                  boolText(level->playing()), boolText(level->parked()),
                  static_cast<double>(level->seconds()), level->crashes());
    text += body;
    const std::optional<LevelView::Shown> car = level->car();
    if (car) {
        char box[160];
        std::snprintf(box, sizeof box, "[%.2f,%.2f,%.2f,%.2f]}}",
                      static_cast<double>(car->box.minX()), static_cast<double>(car->box.minY()),
                      static_cast<double>(car->box.size.width),
                      static_cast<double>(car->box.size.height));
        text += box;
    } else {
        text += "null}}";
    }
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_element_box(const char* image) {
    std::string& text = answer();
    // Set first, so that each early return below already answers with valid JSON.
    text = "null";
    const engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr || image == nullptr) {
        return text.c_str();
    }
    const engine::GLView& view = *engine::Director::instance().glView();
    const std::vector<engine::Rect> found =
        elementsDrawnWith(*scene, image, visibleDesignArea(view));
    if (found.empty()) {
        return text.c_str();
    }
    // Design space has y up: the box's top-left pixel is its top-left design corner.
    const engine::Rect& box = found.front();
    const engine::Vec2 topLeft = designToPixel(view, {box.minX(), box.maxY()});
    // Pixel y grows downward, so both differences below come out positive: corners at (10, 20) and
    // (60, 50) give [10.00,20.00,50.00,30.00].
    const engine::Vec2 bottomRight = designToPixel(view, {box.maxX(), box.minY()});
    char line[160];
    std::snprintf(line, sizeof line, "[%.2f,%.2f,%.2f,%.2f]", static_cast<double>(topLeft.x),
                  static_cast<double>(topLeft.y), static_cast<double>(bottomRight.x - topLeft.x),
                  static_cast<double>(bottomRight.y - topLeft.y));
    text = line;
    return text.c_str();
}
