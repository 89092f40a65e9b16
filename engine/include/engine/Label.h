#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Sprite.h"

namespace engine {

struct DecodedImage;

// One line of text rendered through SDL2_ttf into a texture of its own. The font is an asset
// file ("fonts/mistral.ttf") or a system font name ("Arial Bold") that fontconfig resolves; an
// unknown system font falls back to the game's default font with one log line, and a missing
// asset font gives an empty label of zero size with one log line. A font of size
// f renders with f x content scale factor pixels; the content size is the rendered size divided
// by the factor. Anchored at its centre.
class Label : public Sprite {
public:
    static std::unique_ptr<Label> create(std::string_view text, std::string_view font,
                                         float fontSize, Color3B color = colors::white);
    // The asset font used when a system font cannot be found.
    static void setFallbackFont(std::string assetName);
    // The font file a label of this font argument renders with; "" when there is none.
    static std::string fontFileFor(std::string_view font);

    ~Label() override;
    void setString(std::string_view text);
    const std::string& string() const { return text_; }
    float fontSize() const { return fontSize_; }

private:
    Label() = default;
    void render();
    // The text's pixels at the current scale, empty when there is no font or no text.
    DecodedImage renderText();

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 0.f;
    std::unique_ptr<Texture> ownTexture_;
};

}  // namespace engine
