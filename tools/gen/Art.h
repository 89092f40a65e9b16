#pragma once

#include "Canvas.h"
#include "TextPainter.h"

#include <string>

// Drawing pieces shared by the screens, the HUD and the level textures.
namespace gen {

// A top-down car filling (x, y, w, h), its front on the left; damage 0 (new) to 3 (wrecked).
void drawCar(Canvas& c, float x, float y, float w, float h, Color body, int damage = 0);

// A pill-shaped button face; pressed buttons sink and darken.
void drawButtonFace(Canvas& c, Color face, Color lip, bool pressed);
void drawButton(Canvas& c, TextPainter& text, const std::string& label, Color face, Color lip,
                bool pressed, int textSize);

// A rounded navy panel with a light rim, optionally with a title strip.
void drawPanel(Canvas& c, float x, float y, float w, float h, const std::string& title,
               TextPainter& text);

// Yellow title lettering with a navy outline, centred on the canvas.
void drawTitle(Canvas& c, TextPainter& text, const std::string& title, int size);

// A full-screen backdrop: a lot seen from above with bays, parked cars and trees.
void drawLotBackdrop(Canvas& c, bool night, unsigned seed);

void drawPadlock(Canvas& c, float cx, float cy, float size, Color color);
// upright: as the driver sees it; otherwise a quarter turn clockwise, as the HUD needs it.
void drawSteeringWheel(Canvas& c, float cx, float cy, float r, bool upright);
void drawArrow(Canvas& c, Point from, Point to, float thickness, Color color);

}  // namespace gen
