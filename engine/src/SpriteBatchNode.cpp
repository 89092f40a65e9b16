/*
 * Creates a batch node and takes its texture from the live host's texture cache; with no host, no
 * image is requested.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/NodeHost.h"
#include "engine/TextureCache.h"

namespace engine {

std::unique_ptr<SpriteBatchNode> SpriteBatchNode::create(std::string_view imageAssetName) {
    auto batch = std::make_unique<SpriteBatchNode>();
    if (NodeHost* host = liveNodeHost()) {
        batch->texture_ = host->textures().addImage(imageAssetName);
    }
    return batch;
}

}  // namespace engine
