#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/TextureRef.h"

namespace engine {

class Node;
class TextureCache;

// The images of a scene on shared pages, so that quads of different images go out in one draw
// call. Only images of the texture cache are packed, each held while the atlas lives. A packed
// image keeps a ring of copies of its edge texels round it, so a sample at its edge reads what a
// texture of its own clamped to its edge would. An image with a flat margin is packed as its
// core only. A page is a texture of its own whose pixels are put together from the images'
// sources, so it comes back after a lost context like any other.
class TextureAtlas {
public:
    struct Entry {
        const Texture* page = nullptr;
        // The page texel that the image's texel (0, 0) falls on.
        int offsetX = 0, offsetY = 0;
        // The part of the image on the page, in the image's texels.
        int x = 0, y = 0, width = 0, height = 0;
        uint32_t revision = 0;
    };

    TextureAtlas();
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // The largest page side; set by the renderer from what its GL allows.
    static void setMaxPageSide(int side);
    static int maxPageSide();

    // Packs the images of the visible sprites under root (decoding those not yet decoded);
    // what was packed before is let go first. Only the cache's own images are packed.
    void packVisible(const Node& root, const TextureCache& cache);
    void pack(const std::vector<Texture*>& textures, const TextureCache& cache);
    // Where the image lies on a page; nullptr when it is not packed or its pixels have changed.
    const Entry* find(const Texture* texture) const;
    size_t pageCount() const { return pages_.size(); }
    size_t imageCount() const { return members_.size(); }

private:
    struct Member {
        TextureRef texture;
        Entry entry;
    };
    bool composePage(size_t page, int& width, int& height, std::vector<uint8_t>& rgba) const;

    std::vector<Member> members_;  // sorted by texture address
    std::vector<std::unique_ptr<Texture>> pages_;
};

}  // namespace engine
