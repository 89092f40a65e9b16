#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

#include "ImageDecoder.h"
#include "SystemFont.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NodeHost.h"
#include "engine/Texture.h"

namespace engine {

namespace {

std::string& fallbackFont() {
    static std::string assetName;
    return assetName;
}

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// Open fonts by file and pixel size: labels re-render often (clocks, counters) and opening a
// font file each time would dominate.
TTF_Font* openFont(const std::string& path, int pixelSize) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> open;
    auto key = std::make_pair(path, pixelSize);
    auto it = open.find(key);
    if (it != open.end()) {
        return it->second.get();
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log(LogLevel::Error, "LABEL",
            std::string("cannot start the font renderer: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font != nullptr) {
        open.emplace(std::move(key), font);
    }
    return font;
}

// "fonts/mistral.ttf" names an asset; "Arial Bold" names a system font.
bool looksLikeFile(std::string_view font) {
    if (font.find('/') != std::string_view::npos) {
        return true;
    }
    const size_t dot = font.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    std::string extension;
    for (char c : font.substr(dot + 1)) {
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == "ttf" || extension == "otf" || extension == "ttc";
}

// A font's pixel size at `scale` times the base density.
int pixelSizeFor(float fontSize, float scale) {
    const float factor = liveContentScaleFactor();
    return std::max(1, static_cast<int>(std::lround(fontSize * factor * scale)));
}

// Text shown up to this many times its base density is rendered at the size shown; past it the
// texture would outgrow what any phone's screen shows of a label.
constexpr float kMaxRenderScale = 8.f;
// A change of the shown size within this ratio keeps the rendering it has (a scale action
// re-renders only every tenth of growth).
constexpr float kRerenderStep = 1.1f;

}  // namespace

std::unique_ptr<Label> Label::create(std::string_view text, std::string_view font, float fontSize,
                                     Color3B color) {
    std::unique_ptr<Label> label(new Label());
    label->text_ = std::string(text);
    label->fontSize_ = fontSize;
    label->fontPath_ = fontFileFor(font);
    label->setColor(color);
    label->render();
    return label;
}

void Label::setFallbackFont(std::string assetName) {
    fallbackFont() = std::move(assetName);
}

std::string Label::fontFileFor(std::string_view font) {
    FileUtils& files = FileUtils::instance();
    if (files.exists(font)) {
        return files.fullPathFor(font);
    }
    if (looksLikeFile(font)) {
        log(LogLevel::Warning, "LABEL",
            "missing font file \"" + std::string(font) + "\"; the label stays empty");
        return {};
    }
    std::string system = systemFontFile(font);
    if (!system.empty()) {
        return system;
    }
    const std::string& fallback = fallbackFont();
    if (!fallback.empty() && files.exists(fallback)) {
        log(LogLevel::Warning, "LABEL",
            "no system font \"" + std::string(font) + "\"; using " + fallback);
        return files.fullPathFor(fallback);
    }
    log(LogLevel::Warning, "LABEL", "no font \"" + std::string(font) + "\"; the label stays empty");
    return {};
}

// The sprite lets go of the label's own texture before that texture goes.
Label::~Label() {
    setTexture(nullptr, Rect{});
}

void Label::setString(std::string_view text) {
    if (text == text_) {
        return;
    }
    text_ = std::string(text);
    render();
}

DecodedImage Label::renderText() {
    DecodedImage image;
    TTF_Font* font = nullptr;
    if (!fontPath_.empty()) {
        font = openFont(fontPath_, pixelSizeFor(fontSize_, renderScale_));
        if (font == nullptr) {
            log(LogLevel::Error, "LABEL", "cannot open font " + fontPath_ + ": " + TTF_GetError());
            fontPath_.clear();
        }
    }
    if (font != nullptr && !text_.empty()) {
        // White glyphs; the node's colour tints them when drawn.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface != nullptr) {
            if (std::optional<DecodedImage> pixels = toRgba(surface)) {
                image = std::move(*pixels);
            }
            SDL_FreeSurface(surface);
        } else {
            log(LogLevel::Error, "LABEL", "cannot render \"" + text_ + "\": " + TTF_GetError());
        }
    }
    return image;
}

void Label::render() {
    DecodedImage image = renderText();
    if (ownTexture_) {
        ownTexture_->replacePixels(image.width, image.height, std::move(image.rgba));
    } else {
        ownTexture_ = std::make_unique<Texture>("label:" + text_, image.width, image.height,
                                                std::move(image.rgba));
        // The label owns the texture, so the texture never outlives the text it renders.
        ownTexture_->setPixelSource([this](int& width, int& height, std::vector<uint8_t>& rgba) {
            DecodedImage again = renderText();
            width = again.width;
            height = again.height;
            rgba = std::move(again.rgba);
            return !rgba.empty();
        });
    }
    // The texture rectangle covers the rendering at its own density; the content size is the
    // text's size at the base density, whatever density the glyphs were rendered at.
    const float texels = liveContentScaleFactor() * renderScale_;
    setTexture(ownTexture_.get(),
               Rect{0.f, 0.f, static_cast<float>(ownTexture_->pixelWidth()) / texels,
                    static_cast<float>(ownTexture_->pixelHeight()) / texels});
    setTexelScale(texels);
    setContentSize(baseSize());
}

Size Label::baseSize() const {
    if (fontPath_.empty() || text_.empty()) {
        return {};
    }
    TTF_Font* font = openFont(fontPath_, pixelSizeFor(fontSize_, 1.f));
    int width = 0;
    int height = 0;
    if (font == nullptr || TTF_SizeUTF8(font, text_.c_str(), &width, &height) != 0) {
        return {};
    }
    const float factor = liveContentScaleFactor();
    return {static_cast<float>(width) / factor, static_cast<float>(height) / factor};
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) const {
    // Screen pixels per content unit along the text's height, over the base density's.
    // The surface is the one view the renderer draws every scene into.
    const float factor = liveContentScaleFactor();
    const float shown = std::hypot(nodeToWorld.c, nodeToWorld.d) * liveScreenScale();
    const float wanted = std::clamp(shown / factor, 1.f, kMaxRenderScale);
    if (wanted > renderScale_ * kRerenderStep || wanted * kRerenderStep < renderScale_) {
        // Drawing is where the label learns how large it is shown; the re-rendering changes
        // only its texture, never what the game can read of it.
        auto* self = const_cast<Label*>(this);
        self->renderScale_ = wanted;
        self->render();
    }
    Sprite::draw(queue, nodeToWorld);
}

}  // namespace engine
