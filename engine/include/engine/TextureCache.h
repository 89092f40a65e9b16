#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Texture.h"

namespace engine {

// Images decoded once through SDL2_image and kept by asset name.
class TextureCache {
public:
    static TextureCache& instance();

    // The texture of an asset image; nullptr and one log line when it cannot be read.
    Texture* addImage(std::string_view assetName);
    Texture* find(std::string_view assetName) const;
    void removeAll();

private:
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
