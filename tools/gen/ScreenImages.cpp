/*
 * Paints the menu, button, in-level and car pictures and hands them out as a list of named jobs.
 * Helpers draw the recurring shapes, the add functions pair file names with painters, and
 * screenImages joins their lists in a fixed order. Buttons are registered twice, once normal and
 * once pressed, from one painter with a flag. Painting happens when a job is called, long after
 * the add functions have returned, so the lambdas hold copies of what they need. The label table
 * also answers caption lookups by file name.
 */
#include "Art.h"
#include "AssetList.h"
#include "Images.h"
#include "Palette.h"
#include "services/PressedImage.h"

#include <cmath>

namespace gen {

using namespace palette;

namespace {

// Mixes towards a black with the colour's own alpha, so a translucent colour does not turn more
// solid as it darkens.
Color darker(Color c, float amount) {
    return mix(c, {0, 0, 0, c.a}, amount);
}

// A plain labelled button and its pressed twin.
struct LabelButton {
    // The output file name, and also the key that ButtonCaption searches for.
    const char* name;
    int width, height;
    const char* label;
    // The lip is the darker edge handed to drawButton together with the face.
    Color face, lip;
    int textSize;
};

constexpr Color kTealLip = kTealDark;
constexpr Color kCoralLip = kCoralDark;

// A switch's picture reads the state it is shown in, teal for on and coral for off. The game
// shows "musicon.png" (named for what a press does) while the music is off, so it reads
// MUSIC: OFF.
const LabelButton kLabelButtons[] = {
    {"play.png", 200, 56, "PLAY", kTeal, kTealLip, 32},
    {"settings_button_main.png", 200, 58, "SETTINGS", kCoral, kCoralLip, 26},
    {"controls_button_main.png", 200, 58, "CONTROLS", kCoral, kCoralLip, 26},
    {"howtoplay_button_main.png", 200, 58, "HOW TO PLAY", kCoral, kCoralLip, 26},
    {"more_from_zorvu.png", 210, 60, "MORE GAMES", kTeal, kTealLip, 24},
    {"googleplay.png", 210, 60, "GET IT NOW", kCoral, kCoralLip, 24},
    {"backWorldSelection.png", 170, 56, "BACK", kCoral, kCoralLip, 26},
    {"backLevelSelection.png", 170, 56, "BACK", kCoral, kCoralLip, 26},
    {"backSettingsScreen.png", 170, 56, "BACK", kCoral, kCoralLip, 26},
    {"backControlsScreen.png", 170, 56, "BACK", kCoral, kCoralLip, 26},
    {"backHowToPlay.png", 170, 56, "BACK", kCoral, kCoralLip, 26},
    {"musicon.png", 280, 64, "MUSIC: OFF", kCoral, kCoralLip, 28},
    {"musicoff.png", 280, 64, "MUSIC: ON", kTeal, kTealLip, 28},
    {"fxon.png", 280, 64, "SOUND: OFF", kCoral, kCoralLip, 28},
    {"fxoff.png", 280, 64, "SOUND: ON", kTeal, kTealLip, 28},
    {"lefthanded_off.png", 280, 64, "LEFT-HANDED: OFF", kCoral, kCoralLip, 24},
    {"lefthanded_on.png", 280, 64, "LEFT-HANDED: ON", kTeal, kTealLip, 24},
    {"resumeInPause.png", 230, 46, "RESUME", kTeal, kTealLip, 24},
    {"retryInPause.png", 230, 46, "RETRY", kCoral, kCoralLip, 24},
    {"music_on_pause.png", 230, 46, "MUSIC: OFF", kCoral, kCoralLip, 22},
    {"music_off_pause.png", 230, 46, "MUSIC: ON", kTeal, kTealLip, 22},
    {"fx_on_pause.png", 230, 46, "SOUND: OFF", kCoral, kCoralLip, 22},
    {"fx_off_pause.png", 230, 46, "SOUND: ON", kTeal, kTealLip, 22},
    {"exitInPause.png", 230, 46, "MENU", kCoral, kCoralLip, 24},
    {"rate_pause.png", 230, 46, "RATE US", kYellowDark, darker(kYellowDark, 0.3f), 24},
    {"dontAskBtn.png", 230, 46, "NEVER ASK", kCoral, kCoralLip, 22},
    {"notNowBtn.png", 230, 46, "NOT NOW", kTeal, kTealLip, 22},
    {"menuInLevelFailed.png", 160, 56, "MENU", kCoral, kCoralLip, 26},
    {"retryInLevelFailed.png", 160, 56, "RETRY", kTeal, kTealLip, 26},
    {"levelComplete_next.png", 130, 40, "NEXT", kTeal, kTealLip, 20},
    {"levelComplete_retry.png", 130, 40, "RETRY", kCoral, kCoralLip, 20},
    {"levelComplete_menu.png", 130, 40, "MENU", kCoral, kCoralLip, 20},
};

}  // namespace

// Compares the full file name with the label table: "musicon.png" gives "MUSIC: OFF". Pictures
// painted by their own code, such as "day.png", are not in the table and give an empty string.
std::string ButtonCaption(std::string_view image) {
    for (const LabelButton& b : kLabelButtons) {
        if (image == b.name) {
            return b.label;
        }
    }
    return "";
}

namespace {

// Buttons whose label the game writes itself (in yellow): a dark face keeps it readable.
Canvas blankButton(int w, int h, bool pressed) {
    Canvas c(w, h);
    // The same face as the labelled buttons, without text.
    drawButtonFace(c, kInkLight, kInk, pressed);
    return c;
}

Canvas backdrop(Color top, Color bottom, unsigned seed) {
    Canvas c(800, 480);
    c.transform([&](int x, int y, Color) {
        // Blends from the top colour in row 0 to nearly the bottom colour in row 479.
        Color col = mix(top, bottom, y / 480.0f);
        // Soft diagonal road stripes give every menu screen the same texture.
        if (((x + y) / 40) % 6 == static_cast<int>(seed % 6)) {
            // Stripes follow x + y, are 40 wide and repeat every 240. The seed just shifts them:
            // 118 leaves 4, so the first one covers sums from 160 to 199.
            col = mix(col, kWhite, 0.05f);
        }
        return col;
    });
    // A dashed road across the bottom of every menu screen.
    c.rect(0, 420, 800, 60, withAlpha(kAsphalt, 230));
    // Dashes of 44 with gaps of 36; the last starts at 730 and ends at 774.
    for (int x = 10; x < 800; x += 80) {
        c.rect(static_cast<float>(x), 447, 44, 6, kCream);
    }
    return c;
}

// Paints a world's card without its words. Sky, ground and motif come from the caller, and any
// motif other than 0 or 1 gives the desert.
Canvas sceneryButton(Color sky, Color ground, int motif, bool pressed) {
    Canvas c(360, 240);
    c.roundRectGradient(6, 6, 348, 228, 18, sky, mix(sky, kWhite, 0.2f));
    c.roundRect(6, 150, 348, 84, 18, ground);
    // Squares off the rounded top of the ground shape, so the horizon runs straight across the
    // card.
    c.rect(6, 150, 348, 30, ground);
    if (motif == 0) {  // city: towers
        for (int i = 0; i < 7; ++i) {
            // Uneven but repeatable heights: the first three towers are 50, 87 and 64 tall.
            const float h = 50.0f + (i * 37 % 60);
            c.rect(30.0f + i * 44, 150 - h, 34, h, withAlpha(kInkLight, 230));
            // Window rows start 8 below the roof and stop at the horizon, so a 50 pixel tower has
            // three.
            for (float wy = 150 - h + 8; wy < 144; wy += 14) {
                c.rect(36.0f + i * 44, wy, 8, 7, kYellow);
                c.rect(50.0f + i * 44, wy, 8, 7, kYellow);
            }
        }
    } else if (motif == 1) {  // harbour: water, cranes and boxes
        // The water ends at 150, exactly where the ground begins.
        c.rect(6, 120, 348, 30, {70, 140, 200, 255});
        for (int i = 0; i < 3; ++i) {
            // Each crane is a mast, an arm to the right, a cable and a hanging box, all placed
            // from x.
            const float x = 60.0f + i * 110;
            c.line({x, 150}, {x, 50}, 6, kCoral);
            c.line({x, 55}, {x + 60, 55}, 6, kCoral);
            c.rect(x + 40, 60, 4, 40, kInk);
            c.rect(x + 30, 100, 24, 16, kYellow);
        }
    } else {  // desert: dunes and cacti
        c.circle(280, 60, 26, kYellow);
        c.circle(90, 190, 110, kSandDark);
        c.circle(300, 200, 120, mix(kSandDark, kSand, 0.5f));
        for (int i = 0; i < 3; ++i) {
            const float x = 60.0f + i * 120;
            c.roundRect(x, 100, 14, 56, 7, kGrassDark);
            c.roundRect(x - 16, 112, 12, 26, 6, kGrassDark);
            c.roundRect(x + 18, 108, 12, 24, 6, kGrassDark);
        }
    }
    // A small parking sign in the corner.
    c.roundRect(22, 22, 40, 40, 8, kSky);
    c.roundRectOutline(22, 22, 40, 40, 8, 3, kWhite);
    c.rect(6, 184, 348, 50, withAlpha(kInk, 210));
    c.roundRect(6, 214, 348, 20, 18, withAlpha(kInk, 210));
    if (pressed) {
        // Darkens the finished card and keeps its alpha. The sign's letter and the title are
        // written later by addButtons, so they stay at full brightness.
        c.transform([](int, int, Color col) { return mix(col, {0, 0, 0, col.a}, 0.25f); });
    }
    return c;
}

// Paints the face, the sun or moon and an empty plate; the mode's name is added by addButtons at
// height 104, between the picture and the plate.
Canvas dayNightButton(bool night, bool pressed) {
    Canvas c(280, 200);
    const Color sky = night ? kNight : kSky;
    c.roundRect(4, 8, 272, 190, 24, darker(sky, 0.35f));
    // Pressing moves the face down by 4, which leaves 4 pixels of the lip showing instead of 8.
    // The sun, moon and plate stay where they are.
    c.roundRectGradient(4, pressed ? 8.0f : 4.0f, 272, 186, 24, mix(sky, kWhite, 0.15f), sky);
    // The picture sits high so the mode's name fits between it and the star badge's plate.
    if (night) {
        c.circle(140, 50, 28, kCream);
        // A disc in the sky's colour, shifted up and right, bites into the cream one and leaves a
        // crescent.
        c.circle(153, 42, 25, sky);
        for (int i = 0; i < 9; ++i) {
            // The remainders spread nine stars between 30 and 259 across and 16 and 75 down, the
            // same way on each run.
            c.star(30.0f + (i * 71) % 230, 16.0f + (i * 37) % 60, 5, 2, kYellow);
        }
    } else {
        for (int i = 0; i < 12; ++i) {
            // Twelve rays, 30 degrees apart, from 33 to 42 pixels out, which leaves a gap round
            // the disc of radius 26.
            const float a = static_cast<float>(i * M_PI / 6);
            c.line({140 + 33 * std::cos(a), 48 + 33 * std::sin(a)},
                   {140 + 42 * std::cos(a), 48 + 42 * std::sin(a)}, 5, kYellow);
        }
        c.circle(140, 48, 26, kYellow);
    }
    c.roundRect(40, 142, 200, 44, 20, withAlpha(kInk, 220));
    return c;
}

Canvas iconButton(int w, int h, Color face, Color lip, bool pressed) {
    Canvas c(w, h);
    drawButtonFace(c, face, lip, pressed);
    return c;
}

Canvas arrowButton(bool left, bool pressed) {
    Canvas c(70, 96);
    // Face and arrow sink together by 3 while the ink shape behind them stays put.
    const float sink = pressed ? 3 : 0;
    c.roundRect(6, 10, 58, 80, 24, kInk);
    c.roundRect(6, 6 + sink, 58, 80, 24, pressed ? darker(kYellow, 0.15f) : kYellow);
    // x0 is where the two strokes open and x1 is the tip they share: 44 to 24 points left, 26 to
    // 46 points right.
    const float x0 = left ? 44 : 26, x1 = left ? 24 : 46;
    c.line({x0, 26 + sink}, {x1, 46 + sink}, 10, kInk);
    c.line({x1, 46 + sink}, {x0, 66 + sink}, 10, kInk);
    return c;
}

Canvas shareButton(bool pressed) {
    Canvas c = iconButton(72, 72, kTeal, kTealDark, pressed);
    // Shifts the symbol with the button face: 2 up when raised, 3 down when pressed.
    const float dy = pressed ? 3 : -2;
    const Point a{24, 36 + dy}, b{48, 22 + dy}, d{48, 50 + dy};
    c.line(a, b, 4, kWhite);
    c.line(a, d, 4, kWhite);
    // Drawn after the lines, so the discs cover their ends.
    for (const Point p : {a, b, d}) {
        c.circle(p.x, p.y, 7, kWhite);
    }
    return c;
}

// All measures follow the height, so both badge sizes look alike. At 44 high the star sits near
// 27, 23 with radius 15, and the rest of the plate to its right stays empty.
Canvas badge(int w, int h) {
    Canvas c(w, h);
    c.roundRect(0, 2, static_cast<float>(w), static_cast<float>(h - 2), h / 2.0f,
                withAlpha(kInk, 235));
    c.roundRectOutline(1, 3, w - 2.0f, h - 4.0f, h / 2.0f, 3, kYellow);
    c.star(h * 0.62f, h * 0.52f, h * 0.34f, h * 0.15f, kYellow);
    return c;
}

Canvas ribbon(TextPainter& text, const std::string& label, Color face) {
    Canvas c(320, 84);
    // The tails go first: they reach in to x 40 and the band starts at 24, so it covers their
    // inner ends and seems to lie in front.
    c.polygon({{0, 20}, {40, 20}, {40, 76}, {0, 76}, {14, 48}}, darker(face, 0.3f));
    c.polygon({{320, 20}, {280, 20}, {280, 76}, {320, 76}, {306, 48}}, darker(face, 0.3f));
    c.roundRect(24, 6, 272, 64, 14, face);
    c.roundRectOutline(24, 6, 272, 64, 14, 3, kCream);
    text.drawCentred(c, label, 160, 38, 34, kWhite, 250, 3, darker(face, 0.45f));
    return c;
}

// The tip is in canvas pixels and should lie below the box, in the lower part that the tail fills.
Canvas bubble(TextPainter& text, int w, int h, const std::string& label, Point tip) {
    Canvas c(w, h);
    // The box takes 70 percent of the height and leaves the rest for the tail; a height of 84
    // gives 58.8.
    const float bh = h * 0.7f;
    c.roundRect(4, 4, w - 8.0f, bh, 14, withAlpha(kInk, 240));
    c.roundRectOutline(4, 4, w - 8.0f, bh, 14, 3, kYellow);
    // Keeps the tail's foot away from the rounded corners even when the tip is near a side. With
    // width 190 and a tip at 180 the foot centres on 166 and the tail slants. The 2 pixels off the
    // height tuck it into the outline.
    const Point base{std::clamp(tip.x, 24.0f, w - 24.0f), 4 + bh - 2};
    c.polygon({{base.x - 14, base.y}, {base.x + 14, base.y}, tip}, kYellow);
    text.drawCentred(c, label, w / 2.0f, 4 + bh / 2, 22, kYellow, w - 24.0f, 0);
    return c;
}

void push(std::vector<ImageJob>& jobs, std::string name, std::function<Canvas(TextPainter&)> f) {
    jobs.push_back({std::move(name), std::move(f)});
}

// Registers a button under its own name and under the name PressedImageOf derives from it, with
// one painter for both. Painters get true for the pressed picture and should keep the canvas size
// the same in both states.
void pushButton(std::vector<ImageJob>& jobs, const std::string& name,
                const std::function<Canvas(TextPainter&, bool)>& f) {
    push(jobs, name, [f](TextPainter& t) { return f(t, false); });
    push(jobs, PressedImageOf(name), [f](TextPainter& t) { return f(t, true); });
}

void addButtons(std::vector<ImageJob>& jobs) {
    for (const LabelButton& b : kLabelButtons) {
        // b is copied into the painter, and pushButton copies the painter into both jobs.
        pushButton(jobs, b.name, [b](TextPainter& t, bool pressed) {
            Canvas c(b.width, b.height);
            drawButton(c, t, b.label, b.face, b.lip, pressed, b.textSize);
            return c;
        });
    }
    pushButton(jobs, "tellafriend.png",
               [](TextPainter&, bool p) { return blankButton(290, 60, p); });
    pushButton(jobs, "newgame.png", [](TextPainter&, bool p) {
        // Wide enough that NEW GAME, written along the top edge, ends before the rounded
        // corners begin; a little gift box under that strip.
        Canvas c = blankButton(230, 110, p);
        // The gift box sinks with the pressed face.
        const float dy = p ? 4 : 0;
        c.roundRect(90, 48 + dy, 50, 40, 6, kCoral);
        c.rect(111, 48 + dy, 8, 40, kYellow);
        c.rect(86, 44 + dy, 58, 12, kCoralDark);
        return c;
    });
    pushButton(jobs, "facebookButton.png", [](TextPainter&, bool p) { return shareButton(p); });
    pushButton(jobs, "arrowleft.png", [](TextPainter&, bool p) { return arrowButton(true, p); });
    pushButton(jobs, "arrowright.png", [](TextPainter&, bool p) { return arrowButton(false, p); });
    struct World {
        const char* name;
        const char* title;
        Color sky, ground;
        int motif;
    };
    // The motif number picks the scenery in sceneryButton: city, harbour, desert.
    const World worlds[] = {
        {"world1Sub.png", "WORLD 1 - CITY", kSky, kAsphalt, 0},
        {"world2Sub.png", "WORLD 2 - HARBOUR", {150, 200, 235, 255}, kPaving, 1},
        {"world3Sub.png", "WORLD 3 - DESERT", {250, 200, 140, 255}, kSand, 2}};
    for (const World& w : worlds) {
        // w has to be captured by value: the worlds array is local and gone by the time the job
        // runs.
        pushButton(jobs, w.name, [w](TextPainter& t, bool p) {
            Canvas c = sceneryButton(w.sky, w.ground, w.motif, p);
            // Centred on the sign that sceneryButton draws from 22 to 62 in both directions.
            t.drawCentred(c, "P", 42, 42, 30, kWhite, 36);
            t.drawCentred(c, w.title, 180, 207, 28, kYellow, 320, 2, kInk);
            return c;
        });
    }
    pushButton(jobs, "day.png", [](TextPainter& t, bool p) {
        Canvas c = dayNightButton(false, p);
        // Sits below the sun, whose rays end at about 90, and above the plate that begins at 142.
        t.drawCentred(c, "DAY", 140, 104, 26, kYellow, 190, 2, kInk);
        return c;
    });
    pushButton(jobs, "night.png", [](TextPainter& t, bool p) {
        Canvas c = dayNightButton(true, p);
        t.drawCentred(c, "NIGHT", 140, 104, 26, kYellow, 190, 2, kInk);
        return c;
    });
    // Left blank, with no label painted on.
    pushButton(jobs, "levelObject.png",
               [](TextPainter&, bool p) { return iconButton(110, 100, kTeal, kTealDark, p); });
    pushButton(jobs, "leverStatus_helpBG.png",
               [](TextPainter&, bool p) { return iconButton(60, 60, kCoral, kCoralDark, p); });
}

void addMenuImages(std::vector<ImageJob>& jobs) {
    push(jobs, "intro.png", [](TextPainter& t) {
        Canvas c(800, 480);
        drawLotBackdrop(c, false, 7);
        // A dark band behind both lines of text, translucent so the lot still shows through.
        c.rect(0, 150, 800, 180, withAlpha(kInk, 225));
        t.drawCentred(c, "VELMORA", 400, 218, 96, kYellow, 760, 4, kInk);
        t.drawCentred(c, "PARK IT PERFECT", 400, 296, 30, kCream, 700, 0);
        return c;
    });
    push(jobs, "background.png", [](TextPainter&) {
        Canvas c(800, 480);
        drawLotBackdrop(c, false, 11);
        return c;
    });
    push(jobs, "logo.png", [](TextPainter& t) {
        Canvas c(451, 133);
        // The shadow is the plate's shape moved 4 right and 6 down, and the canvas is just large
        // enough to hold both.
        c.roundRect(4, 8, 443, 121, 30, {0, 0, 0, 70});
        c.roundRect(0, 2, 443, 121, 30, withAlpha(kInk, 240));
        c.roundRectOutline(0, 2, 443, 121, 30, 4, kYellow);
        c.roundRect(18, 22, 82, 82, 14, kSky);
        c.roundRectOutline(18, 22, 82, 82, 14, 4, kWhite);
        t.drawCentred(c, "P", 59, 62, 62, kWhite, 80, 0);
        t.drawCentred(c, "VELMORA", 272, 52, 62, kYellow, 320, 3, kInkLight);
        t.drawCentred(c, "CAR PARKING", 272, 100, 24, kTeal, 300, 0);
        return c;
    });
    push(jobs, "stand.png", [](TextPainter& t) {
        // A board that carries on above the picture: the screen may cut its top band off on
        // any shape, so the band holds nothing but the board itself.
        Canvas c(246, 425);
        // Starting 40 above the canvas hides the panel's top edge and corners; 465 less 40 ends
        // exactly at the picture's height of 425.
        drawPanel(c, 0, -40, 246, 465, "", t);
        return c;
    });
    push(jobs, "alert1.png", [](TextPainter& t) {
        Canvas c(520, 300);
        drawPanel(c, 0, 0, 520, 300, "NEW FROM US", t);
        drawCar(c, 150, 80, 220, 110, kCoral);
        t.drawCentred(c, "MORE CARS, MORE LOTS!", 258, 214, 24, kCream, 440, 0);
        return c;
    });
    push(jobs, "close_icon.png", [](TextPainter&) {
        Canvas c(48, 48);
        // The darker disc peeks out below the bright one and acts as its lip.
        c.circle(24, 25, 22, kCoralDark);
        c.circle(24, 23, 21, kCoral);
        c.line({15, 14}, {33, 32}, 5, kWhite);
        c.line({33, 14}, {15, 32}, 5, kWhite);
        return c;
    });
    struct Titled {
        const char* name;
        const char* text;
    };
    for (const Titled& title :
         {Titled{"worldtext.png", "WORLDS"}, Titled{"levelText.png", "LEVELS"},
          Titled{"SettingsText.png", "SETTINGS"}, Titled{"controlsText.png", "CONTROLS"},
          Titled{"howToPlayText.png", "HOW TO PLAY"}}) {
        // A copy of the loop's entry, since the braced list is gone when the job runs.
        push(jobs, title.name, [title](TextPainter& t) {
            Canvas c(260, 84);
            drawTitle(c, t, title.text, 40);
            return c;
        });
    }
    struct Screen {
        const char* name;
        Color top, bottom;
    };
    for (const Screen& s :
         {Screen{"bgWorldSelection.png", kSky, kTeal},
          Screen{"backgroundLevelScreen.png", kInkLight, kTealDark},
          Screen{"bgSettings.png", kCoral, kInkLight}, Screen{"controlsBG.png", kTeal, kInk},
          Screen{"howToPlayBG.png", kSky, kInkLight}}) {
        // The red part of the top colour doubles as the stripe seed: 118 for kSky shifts the
        // stripes by 4, while 36 for kTeal leaves them at 0.
        push(jobs, s.name, [s](TextPainter&) { return backdrop(s.top, s.bottom, s.top.r); });
    }
    push(jobs, "PlayMode.png", [](TextPainter&) {
        Canvas c = backdrop(kSky, kTeal, 2);
        // The night half on the left, where the night button stands.
        c.transform([](int x, int y, Color col) {
            // 1 up to x 340, which is full night, then falling to 0 at x 420, which is full day.
            // At x 380 the two are mixed half and half.
            const float t = std::clamp((420 - x) / 80.0f, 0.0f, 1.0f);
            // Rows from 420 down are left alone so the road runs unchanged under both halves.
            return y < 420 ? mix(col, mix(kNight, kInk, y / 420.0f), t) : col;
        });
        for (int i = 0; i < 14; ++i) {
            // The remainders hold the stars between 20 and 349 across, on the night side.
            c.star(20.0f + (i * 97) % 330, 30.0f + (i * 53) % 300, 4, 1.6f, kCream);
        }
        return c;
    });
    push(jobs, "world.png", [](TextPainter&) {
        Canvas c(360, 240);
        // Two outlines and no fill, so a world's picture can show through the middle.
        c.roundRectOutline(2, 2, 356, 236, 20, 8, kCream);
        c.roundRectOutline(8, 8, 344, 224, 16, 2, kInk);
        return c;
    });
    push(jobs, "world4Sub.png", [](TextPainter& t) {
        Canvas c(360, 240);
        // The same rounded shape as in sceneryButton, so this card matches the others in a row.
        c.roundRectGradient(6, 6, 348, 228, 18, {120, 124, 136, 255}, {84, 88, 100, 255});
        t.drawCentred(c, "COMING SOON", 180, 120, 34, kCream, 320, 2, kInk);
        return c;
    });
    push(jobs, "worldLocked.png", [](TextPainter&) {
        Canvas c(360, 240);
        // Covers the exact shape of a world card with a translucent dark layer, so the scenery
        // stays faintly visible under the padlock.
        c.roundRect(6, 6, 348, 228, 18, {10, 14, 30, 170});
        drawPadlock(c, 180, 110, 110, kYellow);
        return c;
    });
    push(jobs, "worldStatus.png", [](TextPainter&) { return badge(150, 44); });
    push(jobs, "totalWorldStatus.png", [](TextPainter&) { return badge(190, 54); });
    push(jobs, "starYellow.png", [](TextPainter&) {
        Canvas c(28, 28);
        // A slightly larger, darker star one pixel lower gives the bright one an edge.
        c.star(14, 15, 13, 5.5f, kYellowDark);
        c.star(14, 14, 12, 5, kYellow);
        return c;
    });
    push(jobs, "starBlack.png", [](TextPainter&) {
        Canvas c(28, 28);
        c.star(14, 14, 12, 5, {30, 36, 56, 220});
        return c;
    });
    push(jobs, "lock.png", [](TextPainter&) {
        Canvas c(46, 54);
        drawPadlock(c, 23, 30, 48, kYellow);
        return c;
    });
    push(jobs, "lockShadow.png", [](TextPainter&) {
        // The same size as levelObject.png, so it can cover a level button completely.
        Canvas c(110, 100);
        c.roundRect(0, 0, 110, 100, 30, {10, 14, 30, 170});
        return c;
    });
    push(jobs, "subBGSettingsScreen.png", [](TextPainter& t) {
        Canvas c(588, 315);
        drawPanel(c, 0, 0, 588, 315, "", t);
        return c;
    });
    // The pedal on the left and the wheel on the right, or (left-handed) the other way round.
    for (const bool leftHanded : {false, true}) {
        // The flag picks the file name and, through the copy in the lambda, the layout.
        push(jobs, leftHanded ? "controlsFrameLeft.png" : "controlsFrame.png",
             [leftHanded](TextPainter& t) {
                 Canvas c(588, 315);
                 drawPanel(c, 0, 0, 588, 315, "", t);
                 // Two centre lines swap sides with the flag, and the shapes and captions below
                 // are placed from them, so both pictures stay in step.
                 const float pedal = leftHanded ? 430 : 125;
                 const float wheel = leftHanded ? 130 : 430;
                 c.roundRect(pedal - 35, 50, 70, 150, 16, {20, 24, 40, 255});
                 c.roundRect(pedal - 31, 90, 62, 44, 10, kCoral);
                 drawArrow(c, {pedal, 84}, {pedal, 40}, 8, kYellow);
                 drawArrow(c, {pedal, 142}, {pedal, 196}, 8, kCream);
                 t.drawCentred(c, "PUSH UP: DRIVE", pedal + 5, 228, 22, kYellow, 220, 0);
                 t.drawCentred(c, "PULL DOWN: REVERSE", pedal + 5, 258, 20, kCream, 220, 0);
                 drawSteeringWheel(c, wheel, 120, 70, true);
                 drawArrow(c, {wheel - 60, 40}, {wheel + 40, 36}, 7, kYellow);
                 t.drawCentred(c, "TURN THE WHEEL", wheel, 228, 22, kYellow, 250, 0);
                 t.drawCentred(c, "TO STEER", wheel, 258, 20, kCream, 250, 0);
                 return c;
             });
    }
    push(jobs, "howToPlayFrame.png", [](TextPainter& t) {
        Canvas c(588, 315);
        drawPanel(c, 0, 0, 588, 315, "", t);
        const char* lines[] = {"DRIVE INTO THE BLINKING BAY", "STOP FULLY INSIDE TO PARK",
                               "3 CRASHES END THE LEVEL", "PARK FAST FOR 3 STARS"};
        for (int i = 0; i < 4; ++i) {
            // Rows at 54, 116, 178 and 240. The third one, about crashes, gets a coral disc as a
            // warning.
            const float y = 54.0f + i * 62;
            c.circle(56, y, 20, i == 2 ? kCoral : kTeal);
            t.drawCentred(c, std::to_string(i + 1), 56, y, 24, kWhite, 40, 0);
            t.drawCentred(c, lines[i], 320, y, 24, kCream, 440, 0);
        }
        return c;
    });
}

// Registers what is shown during and after a level. These go through push and have no pressed
// twin; the buttons on the pause and result boards come from kLabelButtons.
void addLevelImages(std::vector<ImageJob>& jobs) {
    push(jobs, "levelStatusBG.png", [](TextPainter&) {
        Canvas c(800, 60);
        c.rect(0, 0, 800, 54, withAlpha(kInk, 190));
        c.rect(0, 54, 800, 4, withAlpha(kYellow, 220));
        return c;
    });
    push(jobs, "levelStatusHelp.png", [](TextPainter& t) {
        Canvas c(30, 30);
        t.drawCentred(c, "?", 15, 15, 28, kWhite, 30, 0);
        return c;
    });
    push(jobs, "levelStatusPause.png", [](TextPainter&) {
        Canvas c(30, 30);
        c.roundRect(6, 4, 7, 22, 2, kWhite);
        c.roundRect(17, 4, 7, 22, 2, kWhite);
        return c;
    });
    push(jobs, "levelDataCarBG.png", [](TextPainter&) {
        Canvas c(190, 52);
        c.roundRect(0, 0, 190, 52, 24, withAlpha(kInkLight, 235));
        c.roundRectOutline(0, 0, 190, 52, 24, 2, kYellow);
        return c;
    });
    push(jobs, "levelDataCarBase.png", [](TextPainter&) {
        Canvas c(52, 36);
        c.roundRect(0, 0, 52, 36, 10, withAlpha(kInk, 230));
        return c;
    });
    push(jobs, "levelDataCar.png", [](TextPainter&) {
        Canvas c(40, 20);
        drawCar(c, 0, 0, 40, 20, kCarGreen);
        return c;
    });
    push(jobs, "levelDataLevelBG.png", [](TextPainter&) {
        // Wide enough for the level label ("3 : 20 : N") at the HUD's font size.
        Canvas c(210, 48);
        c.roundRect(0, 0, 210, 48, 22, withAlpha(kInkLight, 235));
        c.roundRectOutline(0, 0, 210, 48, 22, 2, kTeal);
        return c;
    });
    push(jobs, "accBase.png", [](TextPainter&) {
        Canvas c(90, 150);
        c.roundRect(4, 4, 82, 142, 20, withAlpha(kInk, 220));
        c.roundRectOutline(4, 4, 82, 142, 20, 3, kTeal);
        // Yellow points up and cream points down, the same colours that the controls picture uses
        // for driving and reversing.
        c.polygon({{45, 12}, {57, 26}, {33, 26}}, kYellow);
        c.polygon({{45, 138}, {57, 124}, {33, 124}}, kCream);
        c.rect(43, 30, 4, 90, withAlpha(kCream, 120));
        return c;
    });
    push(jobs, "accObject.png", [](TextPainter&) {
        Canvas c(80, 56);
        c.roundRect(2, 6, 76, 48, 12, kCoralDark);
        c.roundRect(2, 2, 76, 48, 12, kCoral);
        for (int i = 0; i < 4; ++i) {
            // Four ridges, 9 apart, give the pedal its grip.
            c.roundRect(14, 10.0f + i * 9, 52, 4, 2, kCoralDark);
        }
        return c;
    });
    push(jobs, "steerObject.png", [](TextPainter&) {
        Canvas c(170, 170);
        drawSteeringWheel(c, 83, 83, 78, false);
        return c;
    });
    push(jobs, "helpForPedal.png", [](TextPainter& t) {
        // The tail points down near the left end.
        return bubble(t, 220, 84, "PUSH UP TO DRIVE", {40, 82});
    });
    push(jobs, "helpForPark.png", [](TextPainter& t) {
        // Here the tail points down near the right end, so bubble has to slant it.
        return bubble(t, 190, 76, "PARK HERE", {180, 74});
    });
    push(jobs, "helpForSteer.png", [](TextPainter& t) {
        Canvas c(220, 70);
        c.roundRect(4, 4, 180, 62, 14, withAlpha(kInk, 240));
        c.roundRectOutline(4, 4, 180, 62, 14, 3, kYellow);
        // This hint points sideways, which bubble cannot do, so the box is drawn here and its
        // pointer starts under the right edge.
        c.polygon({{182, 20}, {216, 35}, {182, 50}}, kYellow);
        t.drawCentred(c, "TURN THE WHEEL", 94, 35, 20, kYellow, 160, 0);
        return c;
    });
    // Points right; the level turns it towards the lot. A dark rim keeps it seen on any ground.
    push(jobs, "lotMarker.png", [](TextPainter&) {
        Canvas c(64, 48);
        // The larger arrow in ink lies under the yellow one and shows as the rim all round it.
        c.polygon({{2, 14}, {34, 14}, {34, 2}, {62, 24}, {34, 46}, {34, 34}, {2, 34}}, kInk);
        c.polygon({{7, 18}, {38, 18}, {38, 10}, {55, 24}, {38, 38}, {38, 30}, {7, 30}}, kYellow);
        return c;
    });
    push(jobs, "crashShadow.png", [](TextPainter&) {
        Canvas c(800, 100);
        c.rect(0, 8, 800, 84, {120, 20, 20, 170});
        c.rect(0, 8, 800, 5, kYellow);
        c.rect(0, 87, 800, 5, kYellow);
        return c;
    });
    push(jobs, "crashObj.png", [](TextPainter& t) {
        Canvas c(200, 90);
        std::vector<Point> burst;
        for (int i = 0; i < 24; ++i) {
            // 24 points at steps of 15 degrees, with every second one pulled in to 72 percent,
            // make 12 spikes. The longest reach 96 across and 43 down from the centre and stay
            // within the 200 by 90 canvas.
            const float a = static_cast<float>(i * M_PI / 12);
            const float r = i % 2 == 0 ? 1.0f : 0.72f;
            burst.push_back({100 + 96 * r * std::cos(a), 45 + 43 * r * std::sin(a)});
        }
        c.polygon(burst, kYellow);
        t.drawCentred(c, "CRASH!", 100, 45, 34, kCoral, 150, 3, kInk);
        return c;
    });
    push(jobs, "pauseBG.png", [](TextPainter& t) {
        Canvas c(300, 400);
        drawPanel(c, 0, 0, 300, 400, "PAUSED", t);
        return c;
    });
    push(jobs, "highScoreBGInPause.png", [](TextPainter& t) {
        Canvas c(200, 100);
        drawPanel(c, 0, 0, 200, 100, "", t);
        return c;
    });
    push(jobs, "levelFailed.png", [](TextPainter& t) {
        Canvas c(440, 300);
        drawPanel(c, 0, 0, 440, 300, "LEVEL FAILED", t);
        // Damage 3 is the highest level, the same as in the last damaged car texture.
        drawCar(c, 150, 90, 140, 70, kCarGreen, 3);
        t.drawCentred(c, "THREE CRASHES - TRY AGAIN!", 218, 190, 22, kCream, 380, 0);
        return c;
    });
    push(jobs, "rateusBG.png", [](TextPainter& t) {
        Canvas c(460, 330);
        drawPanel(c, 0, 0, 460, 330, "ENJOYING VELMORA?", t);
        t.drawCentred(c, "TELL US WITH A RATING!", 228, 86, 24, kCream, 400, 0);
        for (int i = 0; i < 5; ++i) {
            // Five stars at 148 to 308 are centred on 228, like the line of text above them.
            c.star(148.0f + i * 40, 122, 15, 6.5f, kYellow);
        }
        return c;
    });
    push(jobs, "levelComplete_shadow.png", [](TextPainter&) {
        // The game dims the whole screen under the result; this only darkens it a little more
        // towards the board's edge, softly, so no box shows round the board.
        Canvas c(580, 410);
        for (int layer = 0; layer < 14; ++layer) {
            // Each layer lies 1.5 further in than the one before. At the rim a single layer of
            // alpha 9 shows, while the middle has all 14 on top of each other, so the edge fades
            // out. The corner radius shrinks with the inset, from 40 down to 20.5, to keep the
            // curves parallel.
            const float inset = 1.5f * static_cast<float>(layer);
            c.roundRect(inset, inset, 580 - 2 * inset, 410 - 2 * inset, 40 - inset, {0, 0, 0, 9});
        }
        return c;
    });
    push(jobs, "levelComplete_BG.png", [](TextPainter& t) {
        Canvas c(540, 370);
        drawPanel(c, 0, 0, 540, 370, "PARKED!", t);
        // Row names beside the four numbers the game writes at 53% of the width.
        const char* rows[] = {"PARKING", "TIME", "LIVES", "TOTAL"};
        for (int i = 0; i < 4; ++i) {
            // Row centres come out at about 122, 176, 230 and 284. They must follow the places
            // where the game writes its numbers, so change them together.
            const float y = 370 * (1 - 0.67f + 0.1455f * i);
            if (i == 3) {
                // A thin rule 26 above the last row sets the total apart from what it sums up.
                c.rect(40, y - 26, 330, 3, withAlpha(kCream, 160));
            }
            t.drawCentred(c, rows[i], 110, y, 24, i == 3 ? kYellow : kCream, 160, 0);
        }
        return c;
    });
    push(jobs, "levelComplete_star.png", [](TextPainter&) {
        Canvas c(40, 40);
        c.star(20, 21, 19, 8, kYellowDark);
        c.star(20, 20, 18, 7.5f, kYellow);
        return c;
    });
    push(jobs, "levelComplete_star_dim.png", [](TextPainter&) {
        Canvas c(40, 40);
        // Same centre and radii as the bright star's front shape, so one can replace the other
        // without a jump.
        c.star(20, 20, 18, 7.5f, {20, 26, 46, 230});
        return c;
    });
    push(jobs, "cool.png", [](TextPainter& t) { return ribbon(t, "COOL!", kTeal); });
    push(jobs, "awesome.png", [](TextPainter& t) { return ribbon(t, "AWESOME!", kCoral); });
    push(jobs, "perfect.png", [](TextPainter& t) { return ribbon(t, "PERFECT!", kYellowDark); });
    push(jobs, "levelComplete_highScore.png",
         [](TextPainter& t) { return ribbon(t, "NEW HIGH SCORE!", kInkLight); });
}

void addCarImages(std::vector<ImageJob>& jobs) {
    push(jobs, "carlight.png", [](TextPainter&) {
        // Indicator glows at the car's four corners, over the car's own rectangle.
        Canvas c(kCarWidth, kCarHeight);
        for (const Point p : {Point{3, 6}, Point{3, 30}, Point{69, 6}, Point{69, 30}}) {
            // A faint wide disc under a small bright one gives the glow.
            c.circle(p.x, p.y, 6, {255, 170, 40, 110});
            c.circle(p.x, p.y, 3, {255, 220, 120, 255});
        }
        return c;
    });
    push(jobs, "carTexture/wheel.png", [](TextPainter&) {
        Canvas c(16, 8);
        c.roundRect(0, 0, 16, 8, 3, {28, 28, 32, 255});
        c.rect(4, 3, 8, 2, {90, 90, 96, 255});
        return c;
    });
    for (int damage = 1; damage <= 3; ++damage) {
        // The damage number ends the file name and is also passed to the painter; 1 to 3 are made
        // here and the intact car is made in levelTextures.
        push(jobs, "carTexture/damaged/Model1_Green_" + std::to_string(damage) + ".png",
             [damage](TextPainter&) { return paintCarTexture(damage); });
    }
    push(jobs, "nightLight.png", [](TextPainter&) {
        // Dark everywhere but a pool round the centre that reaches further ahead of the car:
        // the game turns this image half a turn with the car, so "ahead" is drawn on the right.
        Canvas c(1600, 1600);
        c.transform([](int x, int y, Color) {
            const float dx = x - 800.0f, dy = y - 800.0f;
            // Distances ahead count for less, so the light reaches 1.8 times as far to the right
            // as to the left.
            const float ahead = dx > 0 ? dx / 1.8f : dx;
            const float d = std::hypot(ahead, dy * 1.15f);
            // Fully clear up to distance 60 and fully dark from 210. That puts the dark at 378
            // pixels ahead, 210 behind and about 183 to each side.
            const float t = std::clamp((d - 60.0f) / 150.0f, 0.0f, 1.0f);
            // t * t * (3 - 2 * t) eases in and out, so neither end of the fade shows as a ring.
            // Halfway, at distance 135, the alpha is 128.
            return Color{4, 6, 20,
                         static_cast<std::uint8_t>(std::lround(255 * t * t * (3 - 2 * t)))};
        });
        return c;
    });
}

}  // namespace

// Draws the car at the same constants that the player_car type takes its rectangle from, so the
// intact and damaged textures all fit that one rectangle.
Canvas paintCarTexture(int damage) {
    Canvas c(kCarImageWidth, kCarImageHeight);
    drawCar(c, kCarX, kCarY, kCarWidth, kCarHeight, kCarGreen, damage);
    return c;
}

// Collects the jobs in a fixed order and paints nothing itself.
std::vector<ImageJob> screenImages() {
    std::vector<ImageJob> jobs;
    addButtons(jobs);
    addMenuImages(jobs);
    addLevelImages(jobs);
    addCarImages(jobs);
    return jobs;
}

}  // namespace gen
