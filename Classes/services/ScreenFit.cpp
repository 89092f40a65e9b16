/*
 * Works out and applies the scale and shift that keep groups, labels and button columns within
 * their room or large enough to touch. A group can be measured with SubtreeRect, given a room by
 * VisibleRoom, fitted by FitGroup and then changed node by node with ApplyFit. FitGroup and
 * ApplyFit need the same anchor, since the shift is worked out from points scaled about it. Finger
 * sizes follow the visible height, so a column spread before a new screen fit keeps its old sizes
 * until it is spread again.
 */
#include "services/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "services/VisibleRect.h"

engine::Vec2 GroupFit::apply(engine::Vec2 anchor, engine::Vec2 p) const {
    return {anchor.x + (p.x - anchor.x) * scale + shift.x,
            anchor.y + (p.y - anchor.y) * scale + shift.y};
}

engine::Rect WorldRect(const engine::Node& node) {
    return node.worldBox();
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
        // The first sprite sets the extent outright, because a union with the starting rectangle
        // would count an area no sprite covers.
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
    // A span of 0 to 120 in a room of 0 to 100 moves by 50 - 60 = -10 and so overhangs both ends
    // by 10.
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
        // The scale starts at 1 and min can only lower it: a width of 1000 in a room of 800 gives
        // 0.8, and a tighter height lowers it further.
        fit.scale = std::min(fit.scale, room.size.width / extent.size.width);
    }
    if (extent.size.height > room.size.height && extent.size.height > 0.f) {
        fit.scale = std::min(fit.scale, room.size.height / extent.size.height);
    }
    // The shift is still zero here, so these are the corners after scaling alone, which is what
    // ShiftInto has to move.
    const engine::Vec2 low = fit.apply(anchor, {extent.minX(), extent.minY()});
    const engine::Vec2 high = fit.apply(anchor, {extent.maxX(), extent.maxY()});
    fit.shift = {ShiftInto(low.x, high.x, room.minX(), room.maxX()),
                 ShiftInto(low.y, high.y, room.minY(), room.maxY())};
    return fit;
}

void ApplyFit(engine::Node& node, const GroupFit& fit, engine::Vec2 anchor) {
    node.setPosition(fit.apply(anchor, node.position()));
    // Multiplies the scale the node already has, so applying a shrinking fit twice shrinks it
    // twice.
    node.setScale(node.scaleX() * fit.scale, node.scaleY() * fit.scale);
}

void FitLabel(engine::Node& label, engine::Size room) {
    const engine::Size size = label.contentSize();
    const float width = size.width * label.scaleX();
    const float height = size.height * label.scaleY();
    // One factor serves both axes, so the tighter one decides and the label keeps its proportions.
    float factor = 1.f;
    if (width > room.width && width > 0.f) {
        factor = std::min(factor, room.width / width);
    }
    if (height > room.height && height > 0.f) {
        factor = std::min(factor, room.height / height);
    }
    label.setScale(label.scaleX() * factor, label.scaleY() * factor);
}

float FingerHeight() {
    return VisibleRect::getVisibleRect().size.height * 0.12f;
}

float FingerGap() {
    return VisibleRect::getVisibleRect().size.height * 0.036f;
}

void SpreadForFingers(const std::vector<engine::Node*>& column, const Twins& twins) {
    if (column.empty() || column.front()->parent() == nullptr) {
        return;
    }
    // World units per unit of the column's parent (its scale, uniform on both axes).
    const engine::AffineTransform toWorld = column.front()->parent()->nodeToWorldTransform();
    const float parentScale = std::hypot(toWorld.c, toWorld.d);
    // The scale is a divisor below, so a column under a parent scaled to zero is left as it is.
    if (parentScale <= 0.f) {
        return;
    }
    // Finger sizes are world units, but buttons are placed in their parent's: at a visible height
    // of 480 the least height is 57.6, or 115.2 under a parent scaled by 0.5.
    const float minHeight = FingerHeight() / parentScale;
    const float minGap = FingerGap() / parentScale;
    const auto height = [](const engine::Node* node) {
        return node->contentSize().height * node->scaleY();
    };
    const float top = column.front()->position().y + height(column.front()) * 0.5f;
    const float bottom = column.back()->position().y - height(column.back()) * 0.5f;
    // The gaps as written, kept where they are wide enough already.
    std::vector<float> gaps(column.size(), 0.f);
    // Measured before any button grows or moves, while the old edges can still be read.
    // Overlapping buttons give a negative gap, which minGap replaces.
    for (size_t i = 1; i < column.size(); ++i) {
        const float above = column[i - 1]->position().y - height(column[i - 1]) * 0.5f;
        gaps[i] = std::max(minGap, above - (column[i]->position().y + height(column[i]) * 0.5f));
    }
    float edge = top;
    for (size_t i = 0; i < column.size(); ++i) {
        engine::Node* button = column[i];
        const float h = button->contentSize().height;
        if (h > 0.f && height(button) < minHeight) {
            // Dividing by the unscaled height makes the button exactly minHeight tall, whatever
            // its scale was.
            button->setScale(minHeight / h);
        }
        // The first gap is 0, so the first button's top stays at the old top during this pass.
        edge -= gaps[i];
        button->setPosition(button->position().x, edge - height(button) * 0.5f);
        edge -= height(button);
    }
    // The column grew downwards from its top: it moves back about its old middle.
    const float shift = (bottom - edge) * 0.5f;
    // With the old bottom at 100 and the new one at 60, each button rises by 20, so the column
    // extends 20 further at both ends.
    for (engine::Node* button : column) {
        button->setPosition(button->position().x, button->position().y + shift);
    }
    // Twins come last because they copy the final scale and place.
    for (const auto& [shown, twin] : twins) {
        twin->setScale(shown->scaleX(), shown->scaleY());
        twin->setPosition(shown->position());
    }
}
