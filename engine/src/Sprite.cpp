/*
 * Builds textured rectangles and turns them into quads for the render queue. The factory functions
 * all end in setTexture, which stores the texture and hands the rect to setTextureRect, so the
 * content size is reset along with the rect. At draw time the rect gives the texture coordinates,
 * the content size gives the corners, and the node transform carries those corners into world
 * space.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/NodeHost.h"
#include "engine/RenderQueue.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(std::string_view imageAssetName) {
    NodeHost* host = liveNodeHost();
    return createWithTexture(host ? host->textures().addImage(imageAssetName) : nullptr);
}

std::unique_ptr<Sprite> Sprite::createWithFrame(const SpriteFrame& frame) {
    return createWithTexture(frame.texture.get(), frame.rect);
}

std::unique_ptr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(texture, rect);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(Texture* texture) {
    // The whole image in design units: 256 by 128 texels at a factor of 2 give a rect of 128 by
    // 64. A null texture gives an empty rect, which draw skips.
    const Size whole = texture != nullptr ? texture->contentSize(liveContentScaleFactor()) : Size{};
    return createWithTexture(texture, Rect{0.f, 0.f, whole.width, whole.height});
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(Texture* texture, const Rect& rect) {
    texture_ = texture;
    setTextureRect(texture != nullptr ? rect : Rect{});
}

void Sprite::setFrame(const SpriteFrame& frame) {
    setTexture(frame.texture.get(), frame.rect);
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) const {
    if (!texture_ || texture_->pixelWidth() <= 0 || texture_->pixelHeight() <= 0 ||
        textureRect_.size.width <= 0.f || textureRect_.size.height <= 0.f) {
        return;
    }
    // The rect is in design units; the texture is addressed in texels, top row first.
    const float factor = texelScale_ > 0.f ? texelScale_ : liveContentScaleFactor();
    const float texW = static_cast<float>(texture_->pixelWidth());
    const float texH = static_cast<float>(texture_->pixelHeight());
    // For example, a rect from x 10 to 30 at factor 2 on a texture 128 texels wide gives 20/128
    // and 60/128.
    float uLeft = textureRect_.minX() * factor / texW;
    float uRight = textureRect_.maxX() * factor / texW;
    const float vTop = textureRect_.minY() * factor / texH;
    const float vBottom = textureRect_.maxY() * factor / texH;
    if (flipX_) {
        std::swap(uLeft, uRight);
    }

    const Size size = contentSize();
    const Color3B tint = color();
    const Color4B shade{tint.r, tint.g, tint.b, opacity()};
    // Corners at y 0 take vBottom and those at full height take vTop, since texture rows count
    // downward from the top.
    Quad quad{texture_.get(),
              {{0.f, 0.f, uLeft, vBottom, shade},
               {size.width, 0.f, uRight, vBottom, shade},
               {size.width, size.height, uRight, vTop, shade},
               {0.f, size.height, uLeft, vTop, shade}}};
    for (QuadVertex& corner : quad.corners) {
        const Vec2 world = nodeToWorld.apply({corner.x, corner.y});
        corner.x = world.x;
        corner.y = world.y;
    }
    queue.push(quad);
}

}  // namespace engine
