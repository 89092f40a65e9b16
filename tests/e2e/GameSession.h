#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Host.h"
#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "gameplay/LevelFace.h"

// The whole game in this process, started by the headless host's own start-up: the generated
// pack, the real settings store in `dataDir`, audio on the dummy driver, an 800 x 480 offscreen
// GLES2 surface, fixed 1/60 s frames. Positions are design units (y up).
class GameSession {
public:
    // `collisionOutlines` is the host's --debug-collision.
    explicit GameSession(const std::filesystem::path& dataDir, bool collisionOutlines = false);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool launched() const { return launched_; }
    void frames(int count);
    // Steps frames until `done` holds; false when it still does not after `limit` frames.
    bool framesUntil(const std::function<bool()>& done, int limit);

    // The running level, once no scene change is under way; nullopt outside one.
    std::optional<LevelFace> level() const {
        if (engine::Director::instance().isInTransition()) {
            return std::nullopt;
        }
        return LevelFace::Running();
    }

    // The running scene's layer of class T, or nullptr.
    template <class T>
    T* screen() const {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (scene == nullptr || engine::Director::instance().isInTransition()) {
            return nullptr;
        }
        for (engine::Node* child : scene->children()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // The first node drawn with this image that is shown on screen, or nullptr.
    engine::Node* shownImage(std::string_view imageName) const;
    // The first label reading `text` that is shown on screen, or nullptr.
    engine::Node* shownLabel(std::string_view text) const;
    // Every node drawn with this image, shown or not.
    std::vector<engine::Node*> allImages(std::string_view imageName) const;
    static engine::Vec2 centreOf(const engine::Node& node);

    void touchDown(int id, engine::Vec2 at);
    void touchMove(int id, engine::Vec2 at);
    void touchUp(int id, engine::Vec2 at);
    // Down, a frame, up, a frame.
    void tap(engine::Vec2 at);
    // Taps the shown image; false when it is not on screen.
    bool tapImage(std::string_view imageName);
    void backKey();

    // The colour the last frame left at a design point.
    engine::Color4B pixelAt(engine::Vec2 at) const;

private:
    Host host_;
    bool launched_ = false;
};
