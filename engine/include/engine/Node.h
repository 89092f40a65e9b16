#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

class Action;
class RenderQueue;

// A node of the scene graph. A parent owns its children; game code keeps plain pointers to
// nodes that live in the tree. Removing a node detaches it at once (no longer visited, drawn,
// updated or given input) and destroys it at the end of the frame.
class Node {
public:
    static constexpr int kNoTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Tree. Children are kept in draw order: by z, then by insertion among equal z.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0, int tag = kNoTag) {
        T* raw = child.get();
        adoptChild(std::unique_ptr<Node>(std::move(child)), z, tag);
        return raw;
    }
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    // The child goes after the others of its new z, as if added last.
    void reorderChild(Node* child, int z);
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const;
    Node* childByTag(int tag) const;
    int zOrder() const { return z_; }

    // Placement. Rotation is in degrees, clockwise.
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 position() const { return position_; }
    void setRotation(float degrees);
    float rotation() const { return rotation_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size contentSize() const { return contentSize_; }

    // Look.
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t opacity() const { return opacity_; }
    void setColor(Color3B color) { color_ = color; }
    Color3B color() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // Space conversions. The bounding box is in the parent's space and covers rotation and scale.
    Rect boundingBox() const;
    // The same box in world space (design units), turned and scaled with every ancestor.
    Rect worldBox() const;
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;

    // Time. Callbacks and actions run only while the node is part of a shown scene and the
    // director is not paused; destroying the node cancels them.
    void scheduleUpdate(std::function<void(float)> callback);
    void schedule(std::string key, std::function<void(float)> callback, float intervalSeconds);
    void unschedule(std::string_view key);
    void unscheduleAll();
    void runAction(std::unique_ptr<Action>&& action);
    void stopAllActions();
    size_t runningActionCount() const;

    // True while the node hangs in the tree of a scene the director shows.
    bool isRunning() const { return running_; }
    // Every ancestor and the node itself visible.
    bool isVisibleInTree() const;

    // Drawing: visit walks the subtree in draw order; draw emits this node's own quads.
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld) const;
    virtual void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) const;

    // The director enters a scene when it is shown and exits it when it goes away.
    void enterTree();
    void exitTree();

protected:
    virtual void onEnter() {}
    virtual void onExit() {}

private:
    void adoptChild(std::unique_ptr<Node> child, int z, int tag);
    static void retire(std::unique_ptr<Node> node);
    void markTransformDirty();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> owned_;
    // Sorted by z, then arrival, on the first read after a change that broke the order.
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderStale_ = false;
    int z_ = 0;
    uint64_t arrival_ = 0;
    uint64_t nextArrival_ = 0;

    Vec2 position_;
    float rotation_ = 0.f;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    Vec2 anchor_;
    Size contentSize_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = kNoTag;
    bool running_ = false;

    mutable AffineTransform toParent_;
    mutable bool transformDirty_ = true;
};

}  // namespace engine
