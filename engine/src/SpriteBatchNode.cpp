#include "engine/SpriteBatchNode.h"

#include "engine/TextureCache.h"

namespace engine {

std::unique_ptr<SpriteBatchNode> SpriteBatchNode::create(std::string_view imageAssetName) {
    auto batch = std::make_unique<SpriteBatchNode>();
    batch->texture_ = TextureCache::instance().addImage(imageAssetName);
    return batch;
}

}  // namespace engine
