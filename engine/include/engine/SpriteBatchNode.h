#pragma once

#include <memory>
#include <string_view>

#include "engine/Node.h"
#include "engine/TextureRef.h"

namespace engine {

// A parent for sprites of one texture, which it holds; its children always go out in one draw
// call.
class SpriteBatchNode : public Node {
public:
    [[nodiscard]] static std::unique_ptr<SpriteBatchNode> create(std::string_view imageAssetName);

    Texture* texture() const { return texture_.get(); }

private:
    TextureRef texture_;
};

}  // namespace engine
