#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

class TextureAtlas;

// The root of what the director shows; it covers the design space.
class Scene : public Node {
public:
    Scene();
    ~Scene() override;

    // The images the scene shows, packed when first asked for (by the director as the scene
    // comes in).
    TextureAtlas& atlas();

private:
    std::unique_ptr<TextureAtlas> atlas_;
};

}  // namespace engine
