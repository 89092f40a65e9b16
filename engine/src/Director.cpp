#include "engine/Director.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/GLView.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
Director* live = nullptr;
}  // namespace

Director& Director::instance() {
    assert(live != nullptr && "no engine runtime is live");
    return *live;
}

Director::Director(GLView& view, TextureCache& textures, SpriteFrameCache& frames)
    : view_(view), textures_(textures), spriteFrames_(frames), input_(view) {
    live = this;
    becomeLive(this);
}

// Scenes go first, while the scheduler and action manager their nodes unregister from exist.
Director::~Director() {
    reset();
    becomeLive(nullptr);
    live = nullptr;
}

Size Director::visibleSize() const {
    return view_.visibleSize();
}

Vec2 Director::visibleOrigin() const {
    return view_.visibleOrigin();
}

Size Director::designSize() const {
    return view_.designSize();
}

float Director::screenScale() const {
    return view_.scale();
}

void Director::schedule(Node* target, std::string key, std::function<void(float)> callback,
                        float interval) {
    scheduler_.schedule(target, std::move(key), std::move(callback), interval);
}

void Director::unschedule(const Node* target, std::string_view key) {
    scheduler_.unschedule(target, key);
}

void Director::unscheduleAll(const Node* target) {
    scheduler_.unscheduleAll(target);
}

void Director::runAction(Node* target, std::unique_ptr<Action>&& action) {
    actions_.add(target, std::move(action));
}

void Director::stopActions(Node* target) {
    actions_.removeAllFor(target);
}

size_t Director::actionCount(const Node* target) const {
    return actions_.countFor(target);
}

void Director::forgetMenu(const Menu* menu) {
    input_.forgetMenu(menu);
}

Rect Director::visibleRect() const {
    const Vec2 origin = visibleOrigin();
    const Size size = visibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    if (running_ || next_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    show(*running_);
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    replaceSceneWithFade(std::move(scene), 0.f);
}

void Director::replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds) {
    if (!scene) {
        return;
    }
    if (next_) {
        // Superseded before it was ever shown; callers may still hold pointers into it until
        // the frame ends.
        retireNode(std::move(next_));
        sceneGone_ = true;
    }
    next_ = std::move(scene);
    nextFade_ = std::max(0.f, seconds);
}

bool Director::isInTransition() const {
    return outgoing_ != nullptr;
}

void Director::switchScene() {
    if (!next_ || isInTransition()) {
        return;
    }
    input_.sceneChanged();
    if (nextFade_ > 0.f && running_) {
        outgoing_ = std::move(running_);
        running_ = std::move(next_);
        show(*running_);
        fadeDuration_ = nextFade_;
        fadeElapsed_ = 0.0;
        fadeFresh_ = true;
        return;
    }
    if (running_) {
        running_->exitTree();
        retireNode(std::move(running_));
        sceneGone_ = true;
    }
    running_ = std::move(next_);
    show(*running_);
}

// The scene's images go on its page as it comes in, whether or not this frame is drawn, so the
// page holds the same images however many frames a host draws.
void Director::show(Scene& scene) {
    scene.enterTree();
    if (renderer_) {
        scene.atlas();
    }
}

void Director::advanceFade(float dt) {
    if (!outgoing_) {
        return;
    }
    // Like an action, the fade's first frame is its time zero.
    if (fadeFresh_) {
        fadeFresh_ = false;
    } else {
        fadeElapsed_ += std::max(0.f, dt);
    }
    if (fadeElapsed_ + 1e-6 >= fadeDuration_) {
        outgoing_->exitTree();
        retireNode(std::move(outgoing_));
        sceneGone_ = true;
    }
}

void Director::render() {
    queue_.clear();
    const AffineTransform identity = AffineTransform::identity();
    if (outgoing_) {
        const double t = std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0);
        const bool firstHalf = t < 0.5;
        const double darkness = firstHalf ? t * 2.0 : (1.0 - t) * 2.0;
        Scene& shown = firstHalf ? *outgoing_ : *running_;
        shown.visit(queue_, identity);
        const auto alpha =
            static_cast<uint8_t>(std::lround(std::clamp(darkness, 0.0, 1.0) * 255.0));
        queue_.pushColor(visibleRect(), Color4B{0, 0, 0, alpha});
        if (renderer_) {
            queue_.setAtlas(&shown.atlas());
        }
    } else if (running_) {
        running_->visit(queue_, identity);
        if (renderer_) {
            queue_.setAtlas(&running_->atlas());
        }
    }
    if (renderer_) {
        renderer_->draw(queue_, view_);
    }
}

void Director::drawFrame(float dt) {
    advance(dt);
    render();
    destroyRetired();
    releaseTexturesOfGoneScenes();
    ++frames_;
}

void Director::stepFrame(float dt) {
    advance(dt);
    destroyRetired();
    if (sceneGone_) {
        // Frames may go undrawn for long (a headless run draws only what it saves): the last
        // drawn frame's queue goes with the scene, so the images only it showed can go now.
        queue_.clear();
        releaseTexturesOfGoneScenes();
    }
}

void Director::redrawFrame() {
    render();
    destroyRetired();
    releaseTexturesOfGoneScenes();
    ++frames_;
}

void Director::runSteps(int steps, float dt, bool draw) {
    if (steps <= 0) {
        if (draw) {
            redrawFrame();
        }
        return;
    }
    for (int i = 1; i < steps; ++i) {
        stepFrame(dt);
    }
    if (draw) {
        drawFrame(dt);
    } else {
        stepFrame(dt);
    }
}

void Director::advance(float dt) {
    switchScene();
    input_.dispatch(running_.get(), isInTransition());
    if (!paused_) {
        scheduler_.update(dt);
        actions_.update(dt);
        advanceFade(dt);
    }
}

void Director::retireNode(std::unique_ptr<Node> node) {
    if (node) {
        retired_.push_back(std::move(node));
    }
}

void Director::destroyRetired() {
    // A destructor may retire more nodes; keep going until none are left.
    while (!retired_.empty()) {
        dying_.swap(retired_);
        dying_.clear();
    }
}

// Only after a frame is drawn: the queue of the last frame drawn then points at textures the
// live scenes hold, never at one let go here (a step alone leaves the old queue standing).
void Director::releaseTexturesOfGoneScenes() {
    if (sceneGone_) {
        sceneGone_ = false;
        textures_.removeUnused();
    }
}

void Director::reset() {
    next_.reset();
    if (outgoing_) {
        outgoing_->exitTree();
        outgoing_.reset();
    }
    if (running_) {
        running_->exitTree();
        running_.reset();
    }
    destroyRetired();
    scheduler_.clear();
    actions_.clear();
    input_.clear();
    queue_.clear();
    nextFade_ = 0.f;
    fadeDuration_ = 0.f;
    fadeElapsed_ = 0.0;
    fadeFresh_ = false;
    sceneGone_ = false;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    interval_ = 1.0 / 60.0;
    frames_ = 0;
}

}  // namespace engine
