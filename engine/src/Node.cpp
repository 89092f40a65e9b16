/*
 * Implements the scene tree: parents own their children, keep a second list in drawing order, and
 * hand down enter, exit and drawing. Setters only mark the local transform dirty; it is rebuilt
 * when next read, and world transforms are composed from it on demand by walking up the parents.
 * Timers, actions and the disposal of removed nodes go to the live NodeHost, and without one those
 * calls do nothing or, for removal, destroy the node directly.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/NodeHost.h"

namespace engine {

Node::Node() = default;

// The host files timers and actions under this node's address, so they are withdrawn before the
// address goes out of use. No exitTree runs here: onExit belongs to removal, not to destruction.
Node::~Node() {
    if (NodeHost* host = liveNodeHost()) {
        host->unscheduleAll(this);
        host->stopActions(this);
    }
}

// A tag of kNoTag leaves the child's own tag alone. The child enters the tree last, once it is
// linked into both lists, so its onEnter already finds its parent and siblings. With z values 0
// and 5 present, adding 5 keeps the order, while adding 3 marks it stale.
void Node::adoptChild(std::unique_ptr<Node> child, int z, int tag) {
    if (!child) {
        return;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    raw->arrival_ = nextArrival_++;
    if (tag != kNoTag) {
        raw->tag_ = tag;
    }
    owned_.push_back(std::move(child));
    // Arrivals only grow, so a child that does not go below the last one keeps the order;
    // anything else is sorted once, when the order is next read.
    if (!drawOrder_.empty() && drawOrder_.back()->z_ > z) {
        drawOrderStale_ = true;
    }
    drawOrder_.push_back(raw);
    if (running_) {
        raw->enterTree();
    }
}

// Sorts by z, then by arrival, so equal z draws in order of adding. The returned reference is to
// the live list: adding or removing children while looping over it invalidates the loop, hence the
// snapshots in enterTree and exitTree.
const std::vector<Node*>& Node::children() const {
    if (drawOrderStale_) {
        std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* l, const Node* r) {
            return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
        });
        drawOrderStale_ = false;
    }
    return drawOrder_;
}

void Node::removeFromParent() {
    if (parent_) {
        parent_->removeChild(this);
    }
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [child](const std::unique_ptr<Node>& n) { return n.get() == child; });
    if (it == owned_.end()) {
        return;
    }
    std::unique_ptr<Node> detached = std::move(*it);
    owned_.erase(it);
    drawOrder_.erase(std::find(drawOrder_.begin(), drawOrder_.end(), child));
    // Exit comes before parent_ is cleared, so onExit can still reach the parent, although this
    // node is no longer among its children.
    detached->exitTree();
    detached->parent_ = nullptr;
    retire(std::move(detached));
}

void Node::removeAllChildren() {
    // The list is moved out first, so an onExit that calls back into this node cannot disturb the
    // loop. A child added by such a call lands in the emptied list and stays.
    std::vector<std::unique_ptr<Node>> detached = std::move(owned_);
    owned_.clear();
    drawOrder_.clear();
    drawOrderStale_ = false;
    for (auto& child : detached) {
        child->exitTree();
        child->parent_ = nullptr;
        retire(std::move(child));
    }
}

// Without a live runtime nothing can be mid-frame, so the node goes at once.
void Node::retire(std::unique_ptr<Node> node) {
    if (NodeHost* host = liveNodeHost()) {
        host->retireNode(std::move(node));
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) {
        return;
    }
    child->z_ = z;
    // A fresh arrival number puts the child on top of its equals even when z is unchanged: of
    // arrivals 4, 5 and 6, reordering the first makes it 7 and draws it last.
    child->arrival_ = nextArrival_++;
    drawOrderStale_ = true;
}

Node* Node::childByTag(int tag) const {
    for (Node* child : children()) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

// Only this node's flag is needed: no world transform is cached, so descendants pick up the change
// when they next compose theirs.
void Node::markTransformDirty() {
    transformDirty_ = true;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}

void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    markTransformDirty();
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (transformDirty_) {
        // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
        const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        const float cosR = static_cast<float>(std::cos(radians));
        const float sinR = static_cast<float>(std::sin(radians));
        AffineTransform t;
        t.a = scaleX_ * cosR;
        t.b = -scaleX_ * sinR;
        t.c = scaleY_ * sinR;
        t.d = scaleY_ * cosR;
        const float ax = anchor_.x * contentSize_.width;
        const float ay = anchor_.y * contentSize_.height;
        // Chosen so that the anchor lands on position_. For size 100 by 50, anchor 0.5, position
        // (200, 100) and no rotation, the translation is (150, 75); at 90 degrees it is (175,
        // 150), and the local point (50, 25) still maps to (200, 100).
        t.tx = position_.x - (t.a * ax + t.c * ay);
        t.ty = position_.y - (t.b * ax + t.d * ay);
        toParent_ = t;
        transformDirty_ = false;
    }
    return toParent_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(
        Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

Rect Node::worldBox() const {
    return nodeToWorldTransform().applyToRect(
        Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

void Node::scheduleUpdate(std::function<void(float)> callback) {
    if (NodeHost* host = liveNodeHost()) {
        // Shares the key space of schedule(), so unschedule("update") addresses this callback.
        host->schedule(this, "update", std::move(callback), 0.f);
    }
}

void Node::schedule(std::string key, std::function<void(float)> callback, float intervalSeconds) {
    if (NodeHost* host = liveNodeHost()) {
        host->schedule(this, std::move(key), std::move(callback), intervalSeconds);
    }
}

void Node::unschedule(std::string_view key) {
    if (NodeHost* host = liveNodeHost()) {
        host->unschedule(this, key);
    }
}

void Node::unscheduleAll() {
    if (NodeHost* host = liveNodeHost()) {
        host->unscheduleAll(this);
    }
}

// Without a live host the action is not moved from, so the caller still owns it.
void Node::runAction(std::unique_ptr<Action>&& action) {
    if (NodeHost* host = liveNodeHost()) {
        host->runAction(this, std::move(action));
    }
}

void Node::stopAllActions() {
    if (NodeHost* host = liveNodeHost()) {
        host->stopActions(this);
    }
}

size_t Node::runningActionCount() const {
    const NodeHost* host = liveNodeHost();
    return host ? host->actionCount(this) : 0;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

// Children with negative z go behind the node's own drawing, the others in front: z -1, 0 and 2
// give -1, the node itself, 0, 2. A hidden node skips its whole subtree.
void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld) const {
    if (!visible_) {
        return;
    }
    const AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    const std::vector<Node*>& ordered = children();
    size_t i = 0;
    for (; i < ordered.size() && ordered[i]->z_ < 0; ++i) {
        ordered[i]->visit(queue, toWorld);
    }
    draw(queue, toWorld);
    for (; i < ordered.size(); ++i) {
        ordered[i]->visit(queue, toWorld);
    }
}

void Node::draw(RenderQueue&, const AffineTransform&) const {}

void Node::enterTree() {
    if (running_) {
        return;
    }
    running_ = true;
    onEnter();
    // onEnter may add children (they enter on arrival) or remove some: walk a snapshot and
    // skip the ones that left.
    const std::vector<Node*> snapshot = children();
    for (Node* child : snapshot) {
        if (child->parent_ == this) {
            child->enterTree();
        }
    }
}

void Node::exitTree() {
    if (!running_) {
        return;
    }
    onExit();
    // Cleared only after onExit: a child added there enters at once and is then in the snapshot
    // below, so it gets its exit too.
    running_ = false;
    const std::vector<Node*> snapshot = children();
    for (Node* child : snapshot) {
        if (child->parent_ == this) {
            child->exitTree();
        }
    }
}

}  // namespace engine
