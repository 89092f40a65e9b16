#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Sprite.h"

namespace engine {

struct DecodedImage;
class RenderQueue;

// One line of text rendered through SDL2_ttf into a texture of its own. The font is an asset
// file ("fonts/mistral.ttf") or a system font name ("Arial Bold") that fontconfig resolves; an
// unknown system font falls back to the game's default font with one log line, and a missing
// asset font gives an empty label of zero size with one log line. The content size is the size
// a font of size f has at f x content scale factor pixels, divided by the factor. The glyphs are
// rendered at the pixel size the label is drawn at (its scale in the tree and the view's scale
// included), again whenever that changes by more than a tenth, so text is sharp at any size
// while the content size, and every layout made from it, stays the same. Anchored at its centre.
class Label : public Sprite {
public:
    [[nodiscard]] static std::unique_ptr<Label> create(std::string_view text, std::string_view font,
                                                       float fontSize,
                                                       Color3B color = colors::white);
    // The asset font used when a system font cannot be found.
    static void setFallbackFont(std::string assetName);
    // The font file a label of this font argument renders with; "" when there is none.
    static std::string fontFileFor(std::string_view font);

    ~Label() override;
    void setString(std::string_view text);
    const std::string& string() const { return text_; }
    float fontSize() const { return fontSize_; }
    // Screen pixels per pixel of the content scale factor's rendering the glyphs now have.
    float renderScale() const { return renderScale_; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) const override;

private:
    Label() = default;
    void render();
    // The text's pixels at the current render scale, empty when there is no font or no text.
    DecodedImage renderText();
    // The text's size at the base density, in content units.
    Size baseSize() const;

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 0.f;
    float renderScale_ = 1.f;
    std::unique_ptr<Texture> ownTexture_;
};

}  // namespace engine
