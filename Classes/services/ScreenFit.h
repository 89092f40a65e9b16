#pragma once

#include "engine/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// Keeping a laid-out group inside its room on every screen shape. Where the group's written
// place fits, nothing changes; where it does not, the group shrinks about its anchor (it never
// grows) and then moves the least distance that brings it into the room. All rectangles and
// points are design units of the layer the group hangs in.
struct GroupFit {
    float scale = 1.f;
    engine::Vec2 shift;
    // Where a point of the group lands.
    engine::Vec2 apply(engine::Vec2 anchor, engine::Vec2 p) const;
};

// The rectangle a node's content covers in world (design) units, rotation and scale included.
engine::Rect WorldRect(const engine::Node& node);
engine::Rect UnionOf(const engine::Rect& a, const engine::Rect& b);
// What the sprites of a subtree (the node itself included) cover, in world (design) units;
// menus and plain nodes add nothing of their own.
engine::Rect SubtreeRect(const engine::Node& node);
// The visible area less `margin` on every side.
engine::Rect VisibleRoom(float margin);

GroupFit FitGroup(const engine::Rect& extent, engine::Vec2 anchor, const engine::Rect& room);
// Moves and scales a node of the group; its parent's space must be the layer's (unscaled).
void ApplyFit(engine::Node& node, const GroupFit& fit, engine::Vec2 anchor);
// Shrinks a label about its centre until its content fits `room` (its parent's own units).
void FitLabel(engine::Node& label, engine::Size room);
