/*
 * Packs many cached images into a few shared page textures and tells callers where each image
 * landed. pack chooses the images, lays them out and records a sorted member list, but the pages
 * start without pixels. A page's pixels are composed from its members when the page is asked for
 * them, and can be composed again later the same way. find then maps an image to its page, as long
 * as the image has not changed since packing.
 */
#include "engine/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// Copies of the edge texels round each image: a linear sample reaches one texel out.
constexpr int kRing = 1;

int g_maxPageSide = 2048;

// An invisible node hides its whole subtree. A texture shared by several sprites is listed once
// for each; pack drops the repeats.
void collectVisible(const Node& node, std::vector<Texture*>& textures) {
    if (!node.isVisible()) {
        return;
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (sprite->texture() != nullptr) {
            textures.push_back(sprite->texture());
        }
    }
    for (const Node* child : node.children()) {
        collectVisible(*child, textures);
    }
}

struct Slot {
    Texture* texture;
    int x, y, width, height;          // the part of the image packed, in its texels
    int page = 0, left = 0, top = 0;  // where its ring starts on the page
};

}  // namespace

TextureAtlas::TextureAtlas() = default;
TextureAtlas::~TextureAtlas() = default;

void TextureAtlas::setMaxPageSide(int side) {
    g_maxPageSide = std::max(64, side);
}

int TextureAtlas::maxPageSide() {
    return g_maxPageSide;
}

void TextureAtlas::packVisible(const Node& root, const TextureCache& cache) {
    std::vector<Texture*> textures;
    collectVisible(root, textures);
    pack(textures, cache);
}

void TextureAtlas::pack(const std::vector<Texture*>& textures, const TextureCache& cache) {
    // Entries point into pages_, so both lists are emptied together and entries obtained from an
    // earlier pack become invalid.
    members_.clear();
    pages_.clear();
    std::vector<Slot> slots;
    for (Texture* texture : textures) {
        // Only the cache's images: what they hold is theirs for as long as anything holds them.
        if (cache.find(texture->source()) != texture ||
            std::any_of(slots.begin(), slots.end(),
                        [texture](const Slot& s) { return s.texture == texture; })) {
            continue;
        }
        const int w = texture->pixelWidth();
        const int h = texture->pixelHeight();
        // Fetching the pixels here also refreshes the traits read below, and leaves out images
        // whose pixels cannot be had.
        if (w <= 0 || h <= 0 || texture->pixelsForUpload().empty()) {
            continue;
        }
        const Texture::PixelTraits& traits = texture->traits();
        Slot slot = texture->marginWorthLeavingOut() ? Slot{texture, traits.coreX, traits.coreY,
                                                            traits.coreWidth, traits.coreHeight}
                                                     : Slot{texture, 0, 0, w, h};
        // The ring counts towards the limit, so each slot kept fits on an empty page. The layout
        // below relies on that.
        if (slot.width + 2 * kRing > g_maxPageSide || slot.height + 2 * kRing > g_maxPageSide) {
            continue;
        }
        slots.push_back(slot);
    }
    if (slots.empty()) {
        return;
    }

    // Shelves, tallest images first, on pages about as wide as the images' square.
    std::sort(slots.begin(), slots.end(),
              [](const Slot& a, const Slot& b) { return a.height > b.height; });
    long area = 0;
    int widest = 0;
    for (const Slot& s : slots) {
        area += static_cast<long>(s.width + 2 * kRing) * (s.height + 2 * kRing);
        widest = std::max(widest, s.width + 2 * kRing);
    }
    // Four images of 30 by 30 take 32 by 32 with their rings, an area of 4096, so the page is 64
    // wide and holds two shelves of two. The widest slot sets the lower bound, so a new shelf has
    // room for any slot.
    const int pageWidth = std::min(
        g_maxPageSide,
        std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area))))));
    std::vector<int> pageHeights{0};
    int shelfX = 0, shelfTop = 0, shelfHeight = 0;
    for (Slot& s : slots) {
        const int w = s.width + 2 * kRing;
        const int h = s.height + 2 * kRing;
        // Heights only fall from here on, so the first image on a shelf sets its height and later
        // ones fit beneath it. A full row starts a new shelf, and a shelf that would pass the page
        // limit starts a new page.
        if (shelfX + w > pageWidth) {
            shelfTop += shelfHeight;
            shelfX = shelfHeight = 0;
        }
        if (shelfTop + h > g_maxPageSide) {
            pageHeights.push_back(0);
            shelfX = shelfTop = shelfHeight = 0;
        }
        s.page = static_cast<int>(pageHeights.size()) - 1;
        s.left = shelfX;
        s.top = shelfTop;
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        pageHeights.back() = std::max(pageHeights.back(), shelfTop + h);
    }

    for (size_t p = 0; p < pageHeights.size(); ++p) {
        auto page = std::make_unique<Texture>("atlas page " + std::to_string(p), pageWidth,
                                              pageHeights[p], std::vector<uint8_t>());
        // The callback keeps this atlas's address and the page's index, so the atlas must stay
        // where it is while its pages can still ask for pixels.
        page->setPixelSource([this, p](int& width, int& height, std::vector<uint8_t>& rgba) {
            return composePage(p, width, height, rgba);
        });
        pages_.push_back(std::move(page));
    }
    for (const Slot& s : slots) {
        // The offset turns an image's own texel position into a page position. A part starting at
        // x 10 in a slot at left 0 gets the offset 0 + 1 - 10 = -9, so texel 10 lands in column 1,
        // just inside the ring.
        Entry entry{pages_[static_cast<size_t>(s.page)].get(),
                    s.left + kRing - s.x,
                    s.top + kRing - s.y,
                    s.x,
                    s.y,
                    s.width,
                    s.height,
                    s.texture->revision()};
        members_.push_back({TextureRef(s.texture), entry});
    }
    // find does a binary search, so the order here must match its comparison. std::less gives a
    // consistent order even for pointers to unrelated objects.
    std::sort(members_.begin(), members_.end(), [](const Member& a, const Member& b) {
        return std::less<const Texture*>()(a.texture.get(), b.texture.get());
    });
}

const TextureAtlas::Entry* TextureAtlas::find(const Texture* texture) const {
    auto it = std::lower_bound(members_.begin(), members_.end(), texture,
                               [](const Member& m, const Texture* t) {
                                   return std::less<const Texture*>()(m.texture.get(), t);
                               });
    // The texture is dereferenced only once it has matched a member. A changed revision means its
    // pixels were replaced after packing, so the image counts as absent until the next pack.
    if (it == members_.end() || it->texture.get() != texture ||
        it->entry.revision != texture->revision()) {
        return nullptr;
    }
    return &it->entry;
}

bool TextureAtlas::composePage(size_t page, int& width, int& height,
                               std::vector<uint8_t>& rgba) const {
    const Texture* target = pages_[page].get();
    width = target->pixelWidth();
    height = target->pixelHeight();
    // Starting from zeros leaves the gaps between slots, and the place of any image skipped below,
    // fully transparent.
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const auto pageRow = static_cast<size_t>(width) * 4;
    for (const Member& member : members_) {
        const Entry& e = member.entry;
        if (e.page != target) {
            continue;
        }
        Texture& image = *member.texture.get();
        const std::vector<uint8_t>& pixels = image.pixelsForUpload();
        const auto imageRow = static_cast<size_t>(image.pixelWidth()) * 4;
        if (pixels.size() < imageRow * static_cast<size_t>(image.pixelHeight())) {
            continue;  // logged by the texture; its place stays clear, as its own would draw
        }
        // Rows outside the part repeat its nearest edge row: for a height of 4, rows -1 to 4 read
        // source rows 0, 0, 1, 2, 3, 3. The corners of the ring are filled this way too.
        for (int row = -kRing; row < e.height + kRing; ++row) {
            const int sourceY = e.y + std::clamp(row, 0, e.height - 1);
            const uint8_t* from = pixels.data() + static_cast<size_t>(sourceY) * imageRow;
            uint8_t* to = rgba.data() + static_cast<size_t>(e.offsetY + e.y + row) * pageRow;
            // Columns count from the part's left edge on the page, so -1 and e.width fall on the
            // ring.
            const auto at = [&](int column) {
                return static_cast<size_t>(e.offsetX + e.x + column) * 4;
            };
            std::memcpy(to + at(0), from + static_cast<size_t>(e.x) * 4,
                        static_cast<size_t>(e.width) * 4);
            for (int k = 1; k <= kRing; ++k) {
                std::memcpy(to + at(-k), from + static_cast<size_t>(e.x) * 4, 4);
                std::memcpy(to + at(e.width - 1 + k),
                            from + static_cast<size_t>(e.x + e.width - 1) * 4, 4);
            }
        }
        // The page now carries a copy, so an image that can fetch its pixels again gives up its
        // own.
        image.uploaded();
    }
    return true;
}

}  // namespace engine
