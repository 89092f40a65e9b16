#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace engine {

// One finger, in design units with y up.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 delta() const { return location - previousLocation; }
};

using TouchList = std::vector<const Touch*>;

}  // namespace engine
