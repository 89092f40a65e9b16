#pragma once

#include <utility>
#include <vector>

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
// A finger's reach in design units of the visible area: the least height of a button and the
// least gap between two. 7 mm and 2 mm of a 4.7-inch 16:9 phone's glass are 12 % and 3.5 % (3.6
// with room for rounding) of its visible height; on a 6-inch 20:9 phone they are more than that.
float FingerHeight();
float FingerGap();
// A column of buttons, top first, all children of one node: each grows (never shrinks) to a
// finger's height and stands at least a finger's gap below the one above, about the column's
// middle, their centres on the same x as before. Each twin (the other state of a switch) then
// takes the scale and place of the button it stands in for.
using Twins = std::vector<std::pair<engine::Node*, engine::Node*>>;
void SpreadForFingers(const std::vector<engine::Node*>& column, const Twins& twins = {});

// Shrinks a label about its centre until its content fits `room` (its parent's own units).
void FitLabel(engine::Node& label, engine::Size room);
