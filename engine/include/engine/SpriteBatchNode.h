#pragma once

#include <memory>
#include <string_view>

#include "engine/Node.h"

namespace engine {

class Texture;

// A parent for sprites of one texture; its children always go out in one draw call.
class SpriteBatchNode : public Node {
public:
    static std::unique_ptr<SpriteBatchNode> create(std::string_view imageAssetName);

    Texture* texture() const { return texture_; }

private:
    Texture* texture_ = nullptr;
};

}  // namespace engine
