#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Texture.h"

namespace engine {

// Images read once through SDL2_image and kept by asset name while anything holds them
// (a TextureRef: a sprite, a batch, a sprite frame); the runtime owns the one cache. The director
// lets go of the unheld ones once a scene has left, so the driver's copy of a picture no scene
// shows goes with it.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an asset image; nullptr and one log line when it cannot be read. A PNG is
    // sized from its header here and decoded when first drawn; pixels that then fail to decode
    // are logged and draw as nothing.
    [[nodiscard]] Texture* addImage(std::string_view assetName);
    Texture* find(std::string_view assetName) const;
    // Frees every texture nothing holds; the renderer deletes their GL textures on its next
    // frame. A held texture stays, so no sprite is ever left pointing at a freed one.
    void removeUnused();

private:
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
