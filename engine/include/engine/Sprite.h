#pragma once

#include <memory>
#include <string_view>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureRef.h"

namespace engine {

// A textured quad, anchored at its centre. An image that cannot be loaded gives an empty sprite
// of zero size (and one log line); it draws nothing. A sprite holds its texture.
class Sprite : public Node {
public:
    [[nodiscard]] static std::unique_ptr<Sprite> create(std::string_view imageAssetName);
    [[nodiscard]] static std::unique_ptr<Sprite> createWithFrame(const SpriteFrame& frame);
    // rect in design units, origin at the image's top-left corner.
    [[nodiscard]] static std::unique_ptr<Sprite> createWithTexture(Texture* texture,
                                                                   const Rect& rect);
    [[nodiscard]] static std::unique_ptr<Sprite> createWithTexture(Texture* texture);

    Sprite();
    Texture* texture() const { return texture_.get(); }
    void setFrame(const SpriteFrame& frame);
    void setTextureRect(const Rect& rect);
    const Rect& textureRect() const { return textureRect_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) const override;

protected:
    void setTexture(Texture* texture, const Rect& rect);
    // Texels per unit of the texture rectangle; 0 (the default) is the content scale factor.
    void setTexelScale(float texels) { texelScale_ = texels; }

private:
    TextureRef texture_;
    Rect textureRect_;
    bool flipX_ = false;
    float texelScale_ = 0.f;
};

}  // namespace engine
