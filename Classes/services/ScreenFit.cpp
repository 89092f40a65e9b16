#include "services/ScreenFit.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "services/VisibleRect.h"

engine::Vec2 GroupFit::apply(engine::Vec2 anchor, engine::Vec2 p) const {
    return {anchor.x + (p.x - anchor.x) * scale + shift.x,
            anchor.y + (p.y - anchor.y) * scale + shift.y};
}

engine::Rect WorldRect(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.nodeToWorldTransform().applyToRect(engine::Rect(0.f, 0.f, size.width, size.height));
}

engine::Rect UnionOf(const engine::Rect& a, const engine::Rect& b) {
    const float minX = std::min(a.minX(), b.minX());
    const float minY = std::min(a.minY(), b.minY());
    return {minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY};
}

namespace {

void AddSprites(const engine::Node& node, bool& any, engine::Rect& extent) {
    if (dynamic_cast<const engine::Sprite*>(&node) != nullptr) {
        const engine::Rect r = WorldRect(node);
        extent = any ? UnionOf(extent, r) : r;
        any = true;
    }
    for (const engine::Node* child : node.children()) {
        AddSprites(*child, any, extent);
    }
}

}  // namespace

engine::Rect SubtreeRect(const engine::Node& node) {
    bool any = false;
    engine::Rect extent;
    AddSprites(node, any, extent);
    return extent;
}

engine::Rect VisibleRoom(float margin) {
    const engine::Rect visible = VisibleRect::getVisibleRect();
    return {visible.minX() + margin, visible.minY() + margin, visible.size.width - 2.f * margin,
            visible.size.height - 2.f * margin};
}

namespace {

// The least move along one axis that brings [low, high] into [roomLow, roomHigh]; a span
// longer than the room is centred on it.
float ShiftInto(float low, float high, float roomLow, float roomHigh) {
    if (high - low > roomHigh - roomLow) {
        return (roomLow + roomHigh) * 0.5f - (low + high) * 0.5f;
    }
    if (low < roomLow) {
        return roomLow - low;
    }
    if (high > roomHigh) {
        return roomHigh - high;
    }
    return 0.f;
}

}  // namespace

GroupFit FitGroup(const engine::Rect& extent, engine::Vec2 anchor, const engine::Rect& room) {
    GroupFit fit;
    if (extent.size.width > room.size.width && extent.size.width > 0.f) {
        fit.scale = std::min(fit.scale, room.size.width / extent.size.width);
    }
    if (extent.size.height > room.size.height && extent.size.height > 0.f) {
        fit.scale = std::min(fit.scale, room.size.height / extent.size.height);
    }
    const engine::Vec2 low = fit.apply(anchor, {extent.minX(), extent.minY()});
    const engine::Vec2 high = fit.apply(anchor, {extent.maxX(), extent.maxY()});
    fit.shift = {ShiftInto(low.x, high.x, room.minX(), room.maxX()),
                 ShiftInto(low.y, high.y, room.minY(), room.maxY())};
    return fit;
}

void ApplyFit(engine::Node& node, const GroupFit& fit, engine::Vec2 anchor) {
    node.setPosition(fit.apply(anchor, node.position()));
    node.setScale(node.scaleX() * fit.scale, node.scaleY() * fit.scale);
}

void FitLabel(engine::Node& label, engine::Size room) {
    const engine::Size size = label.contentSize();
    const float width = size.width * label.scaleX();
    const float height = size.height * label.scaleY();
    float factor = 1.f;
    if (width > room.width && width > 0.f) {
        factor = std::min(factor, room.width / width);
    }
    if (height > room.height && height > 0.f) {
        factor = std::min(factor, room.height / height);
    }
    label.setScale(label.scaleX() * factor, label.scaleY() * factor);
}
