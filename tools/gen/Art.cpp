/*
 * Paints the car, buttons, panels, steering wheel and lot backdrop as layers of flat shapes on a
 * Canvas. Each shape blends over what is already there, so the order of the calls is the order of
 * the layers: shadows first, marks and highlights last. Dents, parked cars and other scatter come
 * from a seeded generator local to the call, so the same arguments give the same picture.
 * drawButton builds on drawButtonFace, and drawLotBackdrop on drawCar.
 */
#include "Art.h"

#include "Palette.h"

#include <cmath>

namespace gen {

using namespace palette;

namespace {

// Small deterministic generator, so every run paints the same pixels.
struct Dice {
    unsigned state;
    // The multiply and add wrap modulo 2^32, as unsigned arithmetic may. The shift drops the low
    // bits, the least random ones of such a generator, and leaves 24, which a float holds exactly,
    // so the result lies in [0, 1).
    float next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0f;
    }
};

Color darker(Color c, float amount) {
    return mix(c, {0, 0, 0, c.a}, amount);
}
Color lighter(Color c, float amount) {
    return mix(c, {255, 255, 255, c.a}, amount);
}

}  // namespace

void drawCar(Canvas& c, float x, float y, float w, float h, Color body, int damage) {
    // Grey goes in before anything is painted, so the shades derived from body fade with it: 25%
    // at damage 2, 50% at damage 3.
    if (damage >= 2) {
        body = mix(body, {90, 90, 90, 255}, 0.25f * (damage - 1));
    }
    // Body with a soft shadow, slightly narrower than the box so the wheels show at the sides.
    c.roundRect(x + 1, y + h * 0.1f + 1, w, h * 0.82f, h * 0.3f, kShadow);
    c.roundRect(x, y + h * 0.08f, w, h * 0.84f, h * 0.3f, darker(body, 0.2f));
    c.roundRect(x + 1, y + h * 0.08f + 1, w - 2, h * 0.84f - 2, h * 0.28f, body);
    // Bonnet crease and roof.
    c.roundRect(x + w * 0.36f, y + h * 0.2f, w * 0.42f, h * 0.6f, h * 0.16f, lighter(body, 0.18f));
    // Windscreen at the front (left), rear window at the back.
    c.polygon({{x + w * 0.24f, y + h * 0.22f},
               {x + w * 0.36f, y + h * 0.26f},
               {x + w * 0.36f, y + h * 0.74f},
               {x + w * 0.24f, y + h * 0.78f}},
              kGlass);
    c.polygon({{x + w * 0.78f, y + h * 0.26f},
               {x + w * 0.86f, y + h * 0.24f},
               {x + w * 0.86f, y + h * 0.76f},
               {x + w * 0.78f, y + h * 0.74f}},
              darker(kGlass, 0.15f));
    // Head lights front, tail lights back.
    c.roundRect(x + 1, y + h * 0.14f, w * 0.05f, h * 0.16f, 1.5f, kYellow);
    c.roundRect(x + 1, y + h * 0.70f, w * 0.05f, h * 0.16f, 1.5f, kYellow);
    c.roundRect(x + w * 0.94f, y + h * 0.14f, w * 0.05f, h * 0.14f, 1.5f, kCoral);
    c.roundRect(x + w * 0.94f, y + h * 0.72f, w * 0.05f, h * 0.14f, 1.5f, kCoral);
    // Side mirrors just behind the windscreen.
    c.roundRect(x + w * 0.3f, y + h * 0.03f, w * 0.06f, h * 0.08f, 1.0f, darker(body, 0.3f));
    c.roundRect(x + w * 0.3f, y + h * 0.89f, w * 0.06f, h * 0.08f, 1.0f, darker(body, 0.3f));
    if (damage <= 0) {
        return;
    }
    const Color dent = darker(body, 0.45f);
    const Color crack{230, 236, 240, 230};
    // Seeded by the damage level alone: cars of different colours share the same dents at one
    // level, while another level scatters its own set instead of adding to the earlier one.
    Dice dice{static_cast<unsigned>(damage * 977)};
    for (int i = 0; i < damage * 3; ++i) {
        const float dx = x + w * (0.05f + 0.9f * dice.next());
        const float dy = y + h * (0.15f + 0.7f * dice.next());
        c.circle(dx, dy, h * (0.06f + 0.05f * dice.next()), dent);
    }
    // Cracked windscreen, crumpled bumper, then smoke stains and a missing light.
    c.line({x + w * 0.26f, y + h * 0.3f}, {x + w * 0.34f, y + h * 0.55f}, 1.2f, crack);
    c.line({x + w * 0.34f, y + h * 0.55f}, {x + w * 0.27f, y + h * 0.7f}, 1.2f, crack);
    if (damage >= 2) {
        c.polygon({{x, y + h * 0.3f},
                   {x + w * 0.09f, y + h * 0.4f},
                   {x + w * 0.04f, y + h * 0.55f},
                   {x + w * 0.1f, y + h * 0.68f},
                   {x, y + h * 0.72f}},
                  darker(body, 0.55f));
        c.line({x + w * 0.25f, y + h * 0.5f}, {x + w * 0.36f, y + h * 0.36f}, 1.2f, crack);
    }
    if (damage >= 3) {
        c.circle(x + w * 0.55f, y + h * 0.5f, h * 0.22f, {40, 40, 40, 150});
        c.circle(x + w * 0.18f, y + h * 0.35f, h * 0.14f, {30, 30, 30, 170});
        c.roundRect(x + 1, y + h * 0.14f, w * 0.05f, h * 0.16f, 1.5f, {40, 40, 40, 255});
    }
}

void drawButtonFace(Canvas& c, Color face, Color lip, bool pressed) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // At least 3 pixels, so the lip still shows on small buttons: 100 high gives 8, 30 high gives
    // 3 instead of 2.4. drawButton repeats this formula to place its label, so change both
    // together.
    const float lipHeight = std::max(3.0f, h * 0.08f);
    const float radius = h * 0.32f;
    if (pressed) {
        face = darker(face, 0.15f);
        // The face starts lower by the lip height while the lip keeps its place. At 100 high the
        // face runs from 9 to 97 and the lip ends at 99, so only a 2 pixel edge is left below.
        c.roundRect(1, 1 + lipHeight, w - 2, h - 2 - lipHeight, radius, darker(lip, 0.1f));
        c.roundRectGradient(2, 1 + lipHeight, w - 4, h - 4 - lipHeight, radius, face,
                            darker(face, 0.08f));
        return;
    }
    c.roundRect(1, 1 + lipHeight, w - 2, h - 2 - lipHeight, radius, lip);
    c.roundRectGradient(1, 1, w - 2, h - 2 - lipHeight, radius, lighter(face, 0.12f), face);
    c.roundRect(w * 0.08f, 3, w * 0.84f, (h - lipHeight) * 0.22f, radius * 0.5f,
                {255, 255, 255, 45});
}

void drawButton(Canvas& c, TextPainter& text, const std::string& label, Color face, Color lip,
                bool pressed, int textSize) {
    drawButtonFace(c, face, lip, pressed);
    const float lipHeight = std::max(3.0f, c.height() * 0.08f);
    // Follows the face as it sinks: at 100 high, with a lip of 8, the label is centred at 46 when
    // up and 54 when pressed.
    const float cy = pressed ? (c.height() + lipHeight) / 2.0f : (c.height() - lipHeight) / 2.0f;
    text.drawCentred(c, label, c.width() / 2.0f, cy, textSize, kWhite, c.width() * 0.86f, 2,
                     darker(lip, 0.35f));
}

void drawPanel(Canvas& c, float x, float y, float w, float h, const std::string& title,
               TextPainter& text) {
    // The shadow lies 4 right and 6 down of the rim and both are cut by that much, so together
    // they fill exactly w by h. The gradient inside leaves a 6 pixel cream rim all round.
    c.roundRect(x + 4, y + 6, w - 4, h - 6, 22, {0, 0, 0, 80});
    c.roundRect(x, y, w - 4, h - 6, 22, kCream);
    c.roundRectGradient(x + 6, y + 6, w - 16, h - 18, 18, kInkLight, kInk);
    if (!title.empty()) {
        // The strip begins 2 pixels above y, so a titled panel needs that much room or the canvas
        // edge cuts it. The - 4 centres it on the rim, which is 4 narrower than w.
        c.roundRect(x + w * 0.18f, y - 2, w * 0.64f - 4, 46, 20, kCoral);
        c.roundRect(x + w * 0.18f, y + 36, w * 0.64f - 4, 8, 3, kCoralDark);
        text.drawCentred(c, title, x + w / 2 - 2, y + 19, 28, kWhite, w * 0.6f, 2, kCoralDark);
    }
}

void drawTitle(Canvas& c, TextPainter& text, const std::string& title, int size) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    c.roundRect(4, h * 0.16f, w - 8, h * 0.7f, h * 0.3f, withAlpha(kInk, 200));
    text.drawCentred(c, title, w / 2, h * 0.5f, size, kYellow, w - 24, 3, kInk);
}

void drawPadlock(Canvas& c, float cx, float cy, float size, Color color) {
    // The whole ring is painted first and the body then covers its lower part, which leaves the
    // arch of a shackle.
    c.ring(cx, cy - size * 0.2f, size * 0.24f, size * 0.1f, color);
    c.roundRect(cx - size * 0.36f, cy - size * 0.12f, size * 0.72f, size * 0.56f, size * 0.1f,
                color);
    c.circle(cx, cy + size * 0.12f, size * 0.07f, darker(color, 0.6f));
    c.rect(cx - size * 0.025f, cy + size * 0.12f, size * 0.05f, size * 0.16f, darker(color, 0.6f));
}

void drawSteeringWheel(Canvas& c, float cx, float cy, float r, bool upright) {
    c.ring(cx + 3, cy + 4, r * 0.86f, r * 0.24f, kShadow);
    c.ring(cx, cy, r * 0.86f, r * 0.24f, {44, 46, 56, 255});
    c.ring(cx, cy, r * 0.86f, r * 0.1f, {70, 74, 88, 255});
    // Spokes left, right and down with a yellow mark on top as the driver sees it. The game
    // shows the HUD wheel turned a quarter turn back (rotation 270), so that image is drawn
    // with everything a quarter turn clockwise: spokes up, down and left, the mark right.
    const Color spoke{60, 62, 74, 255};
    // Spokes end just past the rim's inner edge at 0.74 of r, so no gap shows; the hub, painted
    // after them, hides where they meet.
    const float k = r * 0.75f;
    if (upright) {
        c.line({cx - k, cy}, {cx + k, cy}, r * 0.14f, spoke);
        c.line({cx, cy}, {cx, cy + k}, r * 0.14f, spoke);
    } else {
        c.line({cx, cy - k}, {cx, cy + k}, r * 0.14f, spoke);
        c.line({cx, cy}, {cx - k, cy}, r * 0.14f, spoke);
    }
    c.circle(cx, cy, r * 0.26f, kInk);
    c.circle(cx, cy, r * 0.16f, kTeal);
    if (upright) {
        c.roundRect(cx - r * 0.1f, cy - r * 0.98f, r * 0.2f, r * 0.22f, 3, kYellow);
    } else {
        c.roundRect(cx + r * 0.76f, cy - r * 0.1f, r * 0.22f, r * 0.2f, 3, kYellow);
    }
}

void drawArrow(Canvas& c, Point from, Point to, float thickness, Color color) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The two points must differ, since the direction is divided by their distance.
    const float len = std::hypot(dx, dy);
    const float ux = dx / len, uy = dy / len;
    const float head = thickness * 2.2f;
    // The shaft stops where the head begins; run on to the tip, its round end would blunt the
    // point. For thickness 10 the head is 22 long and reaches 17.6 to each side.
    const Point base{to.x - ux * head, to.y - uy * head};
    c.line(from, base, thickness, color);
    c.polygon({{to.x, to.y},
               {base.x - uy * head * 0.8f, base.y + ux * head * 0.8f},
               {base.x + uy * head * 0.8f, base.y - ux * head * 0.8f}},
              color);
}

void drawLotBackdrop(Canvas& c, bool night, unsigned seed) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // Each draw moves the sequence on, so adding or removing one changes everything random after
    // it for the same seed. The night pass draws nothing, so night and day show the same lot.
    Dice dice{seed};
    c.rect(0, 0, w, h, kGrass);
    // One number a statement: the order of a call's arguments is the compiler's to choose.
    for (int i = 0; i < 40; ++i) {
        const float cx = w * dice.next();
        const float cy = h * dice.next();
        c.circle(cx, cy, 6 + 10 * dice.next(), kGrassDark);
    }
    // A lot band across the middle with a row of bays above and below the aisle.
    const float top = h * 0.18f, bottom = h * 0.86f;
    c.rect(0, top, w, bottom - top, kAsphalt);
    c.rect(0, top - 8, w, 8, kPaving);
    c.rect(0, bottom, w, 8, kPaving);
    const float bayW = 62, bayH = 96;
    const Color cars[] = {kCoral, kSky, kYellow, kCream, kTeal, kInkLight};
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? top + 6 : bottom - bayH - 6;
        // Only bays that fit whole before the right edge are made: at 800 wide, x runs from 10 to
        // 692, 12 bays a row.
        for (float x = 10; x + bayW < w; x += bayW) {
            c.rect(x, y, 3, bayH, kCream);
            if (dice.next() < 0.6f) {
                Canvas car(36, 72);
                Canvas upright(72, 36);
                // The 6 must match the length of cars.
                drawCar(upright, 0, 0, 72, 36, cars[static_cast<int>(dice.next() * 6) % 6]);
                // Turn the car to stand nose-in in its bay.
                car.transform([&](int px, int py, Color) {
                    // The source car lies with its front on the left. In the top row, canvas row 0
                    // reads source column 0, so the front points up; in the bottom row it points
                    // down. The indices must stay within 72 by 36, as at() checks nothing.
                    return row == 0 ? upright.at(py, 35 - px) : upright.at(71 - py, px);
                });
                c.draw(car, static_cast<int>(x + 15), static_cast<int>(y + 12));
            }
        }
    }
    // Dashed centre line of the aisle.
    for (float x = 20; x < w; x += 70) {
        c.rect(x, (top + bottom) / 2 - 3, 36, 6, kYellow);
    }
    // Trees along the verges.
    for (int i = 0; i < 9; ++i) {
        const float x = w * (i + 0.5f) / 9 + 20 * (dice.next() - 0.5f);
        const float y = i % 2 == 0 ? top * 0.45f : bottom + (h - bottom) * 0.55f;
        c.circle(x + 5, y + 6, 26, kShadow);
        c.circle(x, y, 26, kGrassDark);
        c.circle(x - 6, y - 6, 14, kGrass);
    }
    if (night) {
        c.transform([&](int px, int py, Color col) {
            // Lamp pools along the aisle, dark blue everywhere else.
            float light = 0;
            for (int lamp = 0; lamp < 4; ++lamp) {
                const float lx = w * (lamp + 0.5f) / 4, ly = (top + bottom) / 2;
                // Light falls from 1 under a lamp to 0 at 150 pixels; where pools overlap the
                // brighter one counts, not the sum.
                const float d = std::hypot(px - lx, py - ly) / 150.0f;
                light = std::max(light, 1.0f - d * d);
            }
            // The share of night is 0.78 * (1 - 0.7 * light): 78% in the dark, about 37% at 75
            // pixels from a lamp and 23% right under it.
            return mix(mix(col, kNight, 0.78f), col, light * 0.7f);
        });
    }
}

}  // namespace gen
