#include "AppIcon.h"

#include <algorithm>

#include "Art.h"
#include "Palette.h"

namespace gen {

using namespace palette;

Canvas paintAppIcon(int size) {
    const float s = static_cast<float>(size);
    Canvas c(size, size);
    c.roundRectGradient(0, 0, s, s, s * 0.18f, kAsphalt, kAsphaltDark);
    // The bay: three yellow lines open on the right, as the lot blinks in the game.
    const float line = std::max(1.0f, s * 0.05f);
    const float left = s * 0.12f, right = s * 0.92f, top = s * 0.24f, bottom = s * 0.76f;
    c.line({left, top}, {right, top}, line, kYellow);
    c.line({left, bottom}, {right, bottom}, line, kYellow);
    c.line({left, top}, {left, bottom}, line, kYellow);
    // The car fills the bay as it does when parked, its front on the left.
    const float carW = s * 0.66f, carH = carW / 2.0f;
    drawCar(c, (s - carW) / 2.0f + s * 0.04f, (s - carH) / 2.0f, carW, carH, kCarGreen);
    return c;
}

}  // namespace gen
