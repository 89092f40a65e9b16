#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {

class Action;
class Menu;
class Node;
class SpriteFrameCache;
class TextureCache;

// What a node asks of the runtime that shows it: its callbacks and actions, the end of frame
// that destroys what was removed, the caches its images come from and the screen it is laid
// out for. The director of the live runtime is the host; a node made by a plain create() has no
// scene yet to ask, so every node finds it through liveNodeHost().
class NodeHost {
public:
    virtual void schedule(Node* target, std::string key, std::function<void(float)> callback,
                          float interval) = 0;
    virtual void unschedule(const Node* target, std::string_view key) = 0;
    virtual void unscheduleAll(const Node* target) = 0;
    // By reference, so that a node hands an action on without destroying one itself.
    virtual void runAction(Node* target, std::unique_ptr<Action>&& action) = 0;
    virtual void stopActions(Node* target) = 0;
    virtual size_t actionCount(const Node* target) const = 0;
    virtual void retireNode(std::unique_ptr<Node> node) = 0;
    virtual void forgetMenu(const Menu* menu) = 0;

    virtual TextureCache& textures() = 0;
    virtual SpriteFrameCache& spriteFrames() = 0;
    // Image pixels per design unit.
    virtual float contentScaleFactor() const = 0;
    virtual Size designSize() const = 0;
    // Surface pixels per design unit.
    virtual float screenScale() const = 0;

protected:
    ~NodeHost() = default;
    // The one live host: set while a director lives, null between runtimes.
    static void becomeLive(NodeHost* host);
};

NodeHost* liveNodeHost();
// The live host's factors and design size; with none, one image pixel and one surface pixel a
// design unit and no design space.
float liveContentScaleFactor();
float liveScreenScale();
Size liveDesignSize();

}  // namespace engine
