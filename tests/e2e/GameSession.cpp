/*
 * Boots the host headless and lets a test play it one frame at a time. Searches walk the scene
 * tree from the director's running scene and hand back pointers into it, so a found node should be
 * used before frames that could replace the scene. Touches take design points, which toPixel turns
 * into window pixels for the director's input. Injecting a touch draws nothing by itself; the game
 * moves on only through frames, which framesUntil and tap also use.
 */
#include "GameSession.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// Design y grows upwards while window pixels grow downwards, so the result is taken from the frame
// height. With a viewport origin of 0,0, a scale of 1 and a 480 high frame, design (100, 80)
// becomes pixel (100, 400).
engine::Vec2 toPixel(engine::Vec2 design) {
    const engine::GLView& view = *engine::Director::instance().glView();
    const engine::Rect viewport = view.viewport();
    return {viewport.origin.x + design.x * view.scale(),
            view.frameSize().height - (viewport.origin.y + design.y * view.scale())};
}

// Goes depth first and adds a parent before its children, so `out` is in tree order.
void collect(engine::Node& node, std::string_view image, bool shownOnly,
             std::vector<engine::Node*>& out) {
    // Leaving here drops the whole subtree: a visible child of a hidden parent is not shown
    // either.
    if (shownOnly && !node.isVisible()) {
        return;
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node);
        sprite != nullptr && sprite->texture() != nullptr && sprite->texture()->source() == image) {
        out.push_back(&node);
    }
    for (engine::Node* child : node.children()) {
        collect(*child, image, shownOnly, out);
    }
}

// The comparisons are strict, so a point exactly on the edge counts as off screen.
bool onScreen(engine::Vec2 p) {
    const engine::Vec2 origin = engine::Director::instance().glView()->visibleOrigin();
    const engine::Size size = engine::Director::instance().glView()->visibleSize();
    return p.x > origin.x && p.x < origin.x + size.width && p.y > origin.y &&
           p.y < origin.y + size.height;
}

}  // namespace

namespace {

HostOptions headlessOptions(const std::filesystem::path& dataDir, bool collisionOutlines) {
    HostOptions options;
    options.headless = true;
    options.size = {800.f, 480.f};
    options.assets = VELMORA_CONTENT_DIR;
    options.dataDir = dataDir.string();
    options.debugCollision = collisionOutlines;
    return options;
}

// The host unloads the GL driver when it stops; kept loaded until the process ends, its
// start-up allocations do not look like leaks to the sanitizer at exit.
bool keepGlDriverLoaded() {
    for (const char* library :
         {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        // RTLD_NODELETE keeps a library mapped even after its last dlclose. The result is not
        // checked, so a library that cannot be loaded is passed over.
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
    return true;
}

}  // namespace

// The comma expression loads the driver before the host is built, and its value is dropped.
// `host_` is declared before `launched_`, so start() runs on a finished host; swapping the two
// members would break that.
GameSession::GameSession(const std::filesystem::path& dataDir, bool collisionOutlines)
    : host_((keepGlDriverLoaded(), headlessOptions(dataDir, collisionOutlines))),
      launched_(host_.start() == 0) {}

GameSession::~GameSession() = default;

void GameSession::frames(int count) {
    // `count` is an upper limit: once the director has ended, no further frame is drawn.
    for (int i = 0; i < count && !engine::Director::instance().hasEnded(); ++i) {
        // No swap: the back buffer keeps the last frame for pixelAt.
        engine::Director::instance().drawFrame(1.f / 60.f);
    }
}

bool GameSession::framesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        // Tested before each frame, so a condition that already holds costs no frame.
        if (done()) {
            return true;
        }
        frames(1);
    }
    // The last frame may have met the condition, so it is tested once more; with a limit of 0 this
    // is the only test.
    return done();
}

std::vector<engine::Node*> GameSession::allImages(std::string_view imageName) const {
    std::vector<engine::Node*> found;
    if (engine::Scene* scene = engine::Director::instance().runningScene()) {
        collect(*scene, imageName, false, found);
    }
    return found;
}

engine::Node* GameSession::shownImage(std::string_view imageName) const {
    std::vector<engine::Node*> found;
    if (engine::Scene* scene = engine::Director::instance().runningScene()) {
        collect(*scene, imageName, true, found);
    }
    for (engine::Node* node : found) {
        // The centre decides: an image that is partly in view but has its centre outside is passed
        // over, and the next match is tried.
        if (onScreen(centreOf(*node))) {
            return node;
        }
    }
    return nullptr;
}

engine::Node* GameSession::shownLabel(std::string_view text) const {
    std::vector<engine::Node*> stack;
    if (engine::Scene* scene = engine::Director::instance().runningScene()) {
        stack.push_back(scene);
    }
    while (!stack.empty()) {
        // The last child pushed is looked at first, so of two labels with the same text under one
        // parent the later one wins, unlike in shownImage.
        engine::Node* node = stack.back();
        stack.pop_back();
        if (!node->isVisible()) {
            continue;
        }
        if (auto* label = dynamic_cast<engine::Label*>(node);
            label != nullptr && label->string() == text && onScreen(centreOf(*label))) {
            return label;
        }
        stack.insert(stack.end(), node->children().begin(), node->children().end());
    }
    return nullptr;
}

engine::Vec2 GameSession::centreOf(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

void GameSession::touchDown(int id, engine::Vec2 at) {
    engine::Director::instance().input().touchBegan(id, toPixel(at));
}

void GameSession::touchMove(int id, engine::Vec2 at) {
    engine::Director::instance().input().touchMoved(id, toPixel(at));
}

void GameSession::touchUp(int id, engine::Vec2 at) {
    engine::Director::instance().input().touchEnded(id, toPixel(at));
}

void GameSession::tap(engine::Vec2 at) {
    touchDown(0, at);
    // The frame between lets the game see the finger down before it lifts. Finger 0 is used, so a
    // test can tap while it holds finger 1 on the pedal.
    frames(1);
    touchUp(0, at);
    frames(1);
}

bool GameSession::tapImage(std::string_view imageName) {
    engine::Node* node = shownImage(imageName);
    if (node == nullptr) {
        return false;
    }
    tap(centreOf(*node));
    return true;
}

void GameSession::backKey() {
    engine::Director::instance().input().backKey();
}

engine::Color4B GameSession::pixelAt(engine::Vec2 at) const {
    const engine::Vec2 pixel = toPixel(at);
    const int height = static_cast<int>(engine::Director::instance().glView()->frameSize().height);
    unsigned char rgba[4] = {0, 0, 0, 0};
    // glReadPixels counts rows from the bottom and toPixel from the top, so the row is flipped
    // back: in a 480 high frame pixel y 475 is row 4.
    glReadPixels(static_cast<int>(pixel.x), height - 1 - static_cast<int>(pixel.y), 1, 1, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}
