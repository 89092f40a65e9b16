#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "geometry/PolygonObj.h"

// The rules that move the player's car and place every object of a level, kept in one place
// so that the level objects and the content tools that design and prove levels share them.
namespace CarModel {

// Degrees the car turns per unit of speed with the wheel fully turned.
inline constexpr float kSteerGain = 0.759075f;

// The car's displacement in one frame at `speed` along its own axis turned `rotation` degrees
// clockwise, in map coordinates (y up) where one map unit is `unit` level pixels' worth of
// screen on both axes.
engine::Vec2 Step(float rotation, float speed, float unit);
// The rotation after one frame: the car turns only while it moves.
float Turned(float rotation, float speed, float turnRate);

// How far an object's centre lies right of and below the top-left corner of its bounding box
// turned `rotation` degrees, in whole units, for a rectangle of `size`.
engine::Vec2 CornerToCentre(float rotation, engine::Size size);

// An outline (texture pixels, the type's rectangle starting at (left, top)) turned `rotation`
// degrees clockwise about the mean of its points in whole level pixels, divided by `scale`
// (level pixels per map unit), placed with its rectangle's unturned top-left corner at
// `corner` (y up), then moved back by `shift` (the map offset); edges built. Returns the mean
// it turned about (`corner` when not turned).
engine::Vec2 PlaceOutline(const std::vector<engine::Vec2>& outline, double left, double top,
                          float scale, engine::Vec2 corner, float rotation, engine::Vec2 shift,
                          PolygonObj& placed);

// The crash test: the outlines overlap or touch.
bool Touches(const PolygonObj& a, const PolygonObj& b);
// The parking test: every point of the car's outline lies strictly inside the lot's, both held
// in map units of `unit` level pixels and compared in whole level pixels, so that the cut is
// the same size on every screen: a car a pixel or more inside the lot parks on any of them.
bool Inside(const PolygonObj& car, const PolygonObj& lot, float unit);

}  // namespace CarModel
