#include "engine/TextureCache.h"

#include <string>
#include <utility>
#include <vector>

#include "ImageDecoder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

// A texture something still holds (a sprite kept past its runtime) outlives the cache and goes
// with its last hold, so no holder is left pointing at freed memory.
TextureCache::~TextureCache() {
    removeUnused();
    for (auto& entry : textures_) {
        entry.second.release()->orphan();
    }
}

Texture* TextureCache::addImage(std::string_view assetName) {
    if (Texture* known = find(assetName)) {
        return known;
    }
    const std::string path = FileUtils::instance().fullPathFor(assetName);
    if (path.empty()) {
        return nullptr;
    }
    // A PNG is sized from its header and decoded when first drawn: an image a scene holds but
    // has not shown yet (a hidden panel) keeps no pixels meanwhile. Other formats decode now.
    std::string error;
    std::optional<DecodedImage> image =
        path.ends_with(".png") ? readPngFileSize(path, error) : decodeImageFile(path, error);
    if (!image) {
        log(LogLevel::Error, "TEXTURE", "cannot load " + std::string(assetName) + ": " + error);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(std::string(assetName), image->width, image->height,
                                             std::move(image->rgba));
    // The resolved path, so a later change of resource folder cannot swap the image.
    texture->setPixelSource([path](int& width, int& height, std::vector<uint8_t>& rgba) {
        std::string reason;
        std::optional<DecodedImage> decoded = decodeImageFile(path, reason);
        if (!decoded) {
            log(LogLevel::Error, "TEXTURE", "cannot decode " + path + ": " + reason);
            return false;
        }
        width = decoded->width;
        height = decoded->height;
        rgba = std::move(decoded->rgba);
        return true;
    });
    Texture* raw = texture.get();
    textures_.emplace(std::string(assetName), std::move(texture));
    return raw;
}

Texture* TextureCache::find(std::string_view assetName) const {
    auto it = textures_.find(std::string(assetName));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->holders() == 0; });
}

}  // namespace engine
