#pragma once

#include "Canvas.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>

namespace gen {

// Writes text onto canvases with the pack's own font.
class TextPainter {
public:
    explicit TextPainter(std::filesystem::path fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // SDL_ttf started and the font opens.
    bool ready() const { return ready_; }

    // Centres the text on (cx, cy) at the given pixel size, shrinking it until it fits in
    // maxWidth; an outline of outlineWidth pixels in outlineColor goes under it.
    void drawCentred(Canvas& canvas, const std::string& text, float cx, float cy, int size,
                     Color color, float maxWidth = 1e9f, int outlineWidth = 0,
                     Color outlineColor = {0, 0, 0, 255});

private:
    TTF_Font* font(int size, int outline);
    void blit(Canvas& canvas, SDL_Surface* glyphs, int x, int y, Color color);

    std::filesystem::path fontFile_;
    bool started_ = false;
    bool ready_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

}  // namespace gen
