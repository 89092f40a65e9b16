#pragma once

#include <cstdint>
#include <memory>

#include "engine/ActionManager.h"
#include "engine/InputDispatcher.h"
#include "engine/NodeHost.h"
#include "engine/RenderQueue.h"
#include "engine/Scheduler.h"

namespace engine {

class GLView;
class Renderer;
class Scene;

// Owns the scenes and the frame loop. drawFrame(dt) = pending scene switch, queued input,
// scheduler, actions, draw, destruction of what was removed during the frame; once a scene has
// gone, the texture cache then lets go of the textures nothing holds any more. The runtime makes
// the one director and gives it the view and the caches it owns beside it.
class Director final : public NodeHost {
public:
    // The live runtime's director; the game asks for it by this name wherever it is.
    static Director& instance();
    Director(GLView& view, TextureCache& textures, SpriteFrameCache& frames);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    GLView* glView() const { return &view_; }
    void setContentScaleFactor(float factor) { contentScale_ = factor; }
    float contentScaleFactor() const override { return contentScale_; }
    Size visibleSize() const;
    Vec2 visibleOrigin() const;

    void runWithScene(std::unique_ptr<Scene> scene);
    // The switch happens at the start of the next frame, never inside a callback.
    void replaceScene(std::unique_ptr<Scene> scene);
    // The running scene fades to black, then the new one fades in; both keep their callbacks,
    // neither gets input; the old scene is destroyed when the fade ends. A replace asked for
    // during a fade waits until the fade has ended; of several waiting requests the last wins.
    void replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds);
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const;
    // A replace was asked for and has not happened yet.
    bool isSwitchPending() const { return next_ != nullptr; }

    // Paused: no callbacks, actions or fade progress; frames are still drawn.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    void drawFrame(float dt);
    // A frame's work without drawing it: a host catching up on real time runs these first.
    void stepFrame(float dt);
    // Draws the current state again, advancing nothing (less than a step of real time passed).
    void redrawFrame();
    // A host's frame: the `steps` steps real time has covered, the last one drawn; with none
    // due, the same state drawn again. Undrawn, the steps run all the same.
    void runSteps(int steps, float dt, bool draw);
    // Frames drawn.
    uint64_t frameCount() const { return frames_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    InputDispatcher& input() { return input_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // What the last frame drew.
    const RenderQueue& lastFrame() const { return queue_; }

    // Nodes removed from the tree wait here until the end of the frame.
    void retireNode(std::unique_ptr<Node> node) override;
    TextureCache& textures() override { return textures_; }
    SpriteFrameCache& spriteFrames() override { return spriteFrames_; }
    // Drops every scene, callback, action and queued input: a fresh start.
    void reset();

private:
    // What a node asks of its host, passed on to the scheduler, the actions and the view.
    void schedule(Node* target, std::string key, std::function<void(float)> callback,
                  float interval) override;
    void unschedule(const Node* target, std::string_view key) override;
    void unscheduleAll(const Node* target) override;
    void runAction(Node* target, std::unique_ptr<Action>&& action) override;
    void stopActions(Node* target) override;
    size_t actionCount(const Node* target) const override;
    void forgetMenu(const Menu* menu) override;
    Size designSize() const override;
    float screenScale() const override;

    void advance(float dt);
    void switchScene();
    void show(Scene& scene);
    void advanceFade(float dt);
    void render();
    void destroyRetired();
    void releaseTexturesOfGoneScenes();
    Rect visibleRect() const;

    GLView& view_;
    TextureCache& textures_;
    SpriteFrameCache& spriteFrames_;
    Renderer* renderer_ = nullptr;
    float contentScale_ = 1.f;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> next_;
    float nextFade_ = 0.f;  // fade length asked for with next_; 0 means a direct switch
    std::unique_ptr<Scene> outgoing_;
    bool sceneGone_ = false;  // a scene was retired since the cache last let go of textures
    float fadeDuration_ = 0.f;
    double fadeElapsed_ = 0.0;
    bool fadeFresh_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    double interval_ = 1.0 / 60.0;
    uint64_t frames_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    InputDispatcher input_;
    RenderQueue queue_;
    std::vector<std::unique_ptr<Node>> retired_;
    std::vector<std::unique_ptr<Node>> dying_;
};

}  // namespace engine
