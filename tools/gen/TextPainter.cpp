/*
 * Writes text by having SDL_ttf render it in white and then using only the alpha of that picture
 * as coverage for the wanted colour. The constructor starts the library and tries one font;
 * drawCentred does nothing unless both worked. It picks a size that fits, takes the fonts from a
 * cache keyed by size and outline, and passes the rendered pictures to blit. Opened fonts stay in
 * that cache until the destructor runs.
 */
#include "TextPainter.h"

#include <algorithm>

namespace gen {

TextPainter::TextPainter(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
    started_ = TTF_Init() == 0;
    // A font that does not open would leave every picture without its text: find out first.
    ready_ = started_ && font(16, 0) != nullptr;
}

TextPainter::~TextPainter() {
    // The fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (started_) {
        TTF_Quit();
    }
}

TTF_Font* TextPainter::font(int size, int outline) {
    const auto key = std::make_pair(size, outline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), size);
    if (opened != nullptr) {
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(opened, outline);
    }
    // A failed open is kept as null too, so the same pair is not tried again.
    fonts_[key] = opened;
    return opened;
}

void TextPainter::blit(Canvas& canvas, SDL_Surface* glyphs, int x, int y, Color color) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int sy = 0; sy < rgba->h; ++sy) {
        for (int sx = 0; sx < rgba->w; ++sx) {
            // Rows are stepped by pitch because a surface may pad them; byte 3 of an RGBA32 pixel
            // is its alpha.
            const std::uint8_t alpha = bytes[sy * rgba->pitch + sx * 4 + 3];
            if (alpha > 0) {
                canvas.blend(x + sx, y + sy, color, alpha / 255.0f);
            }
        }
    }
    SDL_FreeSurface(rgba);
}

void TextPainter::drawCentred(Canvas& canvas, const std::string& text, float cx, float cy, int size,
                              Color color, float maxWidth, int outlineWidth, Color outlineColor) {
    if (!ready_ || text.empty()) {
        return;
    }
    int w = 0, h = 0;
    for (; size > 6; --size) {
        TTF_Font* f = font(size, 0);
        if (f == nullptr || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
            return;
        }
        // The outline sticks out on both sides: text 100 wide with an outline of 2 needs 104.
        if (w + 2 * outlineWidth <= maxWidth) {
            break;
        }
    }
    TTF_Font* body = font(size, 0);
    const SDL_Color white{255, 255, 255, 255};
    const int x = static_cast<int>(cx - w / 2.0f);
    const int y = static_cast<int>(cy - h / 2.0f);
    if (outlineWidth > 0) {
        if (SDL_Surface* outline =
                TTF_RenderUTF8_Blended(font(size, outlineWidth), text.c_str(), white)) {
            // The outlined picture is larger by outlineWidth on each side, so it starts that much
            // further up and left to line up with the body, which is drawn over it.
            blit(canvas, outline, x - outlineWidth, y - outlineWidth, outlineColor);
            SDL_FreeSurface(outline);
        }
    }
    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(body, text.c_str(), white)) {
        blit(canvas, glyphs, x, y, color);
        SDL_FreeSurface(glyphs);
    }
}

}  // namespace gen
