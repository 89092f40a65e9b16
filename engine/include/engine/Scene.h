#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what the director shows; it covers the design space.
class Scene : public Node {
public:
    Scene();
};

}  // namespace engine
