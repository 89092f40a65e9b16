/*
 * Keeps the list of object types that levels are built from, and derives two things that must
 * agree with it: the catalogue XML and the painted texture sheets. The list is built once and then
 * shared by the id lookup and the XML writer. Lots and the car take their rectangles from
 * constants that the painters use as well, but the props have their coordinates written twice,
 * once in the type list and once in the prop painter, so moving a prop means changing both. The
 * sheets come back as jobs that paint when they are called.
 */
#include "ObjectTypes.h"

#include "Art.h"
#include "Palette.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace gen {

using namespace palette;

namespace {

// Each name serves as type id and as file name. The position is the kind passed to paintGround, so
// the order must match the colour arrays there.
const char* const kGrounds[] = {"ground_asphalt", "ground_grass", "ground_sand", "ground_paving"};

// A bay's place in a lot sheet, read both by objectTypes for the catalogue and by paintLots for
// the picture, so one change moves both.
struct LotRect {
    const char* id;
    int x, y, width, height;
};
// The wide lot leaves a turning car room to stand a little askew or off centre: the first
// world's bays, where a player learns to steer.
const LotRect kLotRects[] = {{"lot_large", 0, 0, 150, 86},
                             {"lot_medium", 156, 0, 124, 70},
                             {"lot_small", 286, 0, 108, 60},
                             {"lot_tight", 400, 0, 96, 52},
                             {"lot_wide", 0, 96, 200, 136}};

// The lots as they stand out on dark asphalt, and outlined for light paving and sand.
struct LotSheet {
    const char* texture;
    // Appended to each lot id of this sheet; an empty look also tells levelTextures to paint the
    // plain style.
    const char* look;
};
// Both sheets use the same rectangles, so a lot can be swapped for its outlined form by id alone,
// as with lot_small and lot_small_outlined.
const LotSheet kLotSheets[] = {{"lots.png", ""}, {"lots_outlined.png", kOutlinedLot}};

// Corners run clockwise on screen from the top left, in sheet pixels rather than relative to the
// object. lot_medium with inset 5 gives 161,5 then 275,5 then 275,65 then 161,65.
std::vector<content::OutlinePoint> box(int x, int y, int w, int h, int inset) {
    return {{double(x + inset), double(y + inset)},
            {double(x + w - inset), double(y + inset)},
            {double(x + w - inset), double(y + h - inset)},
            {double(x + inset), double(y + h - inset)}};
}

std::vector<content::OutlinePoint> octagon(int x, int y, int w, int h, int inset) {
    const double l = x + inset, t = y + inset, r = x + w - inset, b = y + h - inset;
    const double cx = (r - l) * 0.3, cy = (b - t) * 0.3;
    return {{l + cx, t}, {r - cx, t}, {r, t + cy}, {r, b - cy},
            {r - cx, b}, {l + cx, b}, {l, b - cy}, {l, t + cy}};
}

ObjectType make(std::string id, std::string texture, int x, int y, int w, int h, Role role,
                bool round = false, int inset = 1) {
    ObjectType t{std::move(id), std::move(texture), x, y, w, h, role, {}};
    // Surfaces, backgrounds and overlays keep an empty outline, because the car passes over or
    // under them.
    if (role == Role::Obstacle || role == Role::Lot || role == Role::Car) {
        t.outline = round ? octagon(x, y, w, h, inset) : box(x, y, w, h, inset);
    }
    return t;
}

}  // namespace

const std::vector<ObjectType>& objectTypes() {
    // Built on the first call and kept until the program ends, so references handed out by this
    // function and by objectType stay valid.
    static const std::vector<ObjectType> types = [] {
        std::vector<ObjectType> t;
        for (const char* id : kGrounds) {
            t.push_back(make(id, std::string(id) + ".png", 0, 0, 256, 256, Role::Background));
        }
        for (const LotSheet& sheet : kLotSheets) {
            for (const LotRect& lot : kLotRects) {
                // The inset of 5 pulls the lot's outline inside its painted edge.
                t.push_back(make(std::string(lot.id) + sheet.look, sheet.texture, lot.x, lot.y,
                                 lot.width, lot.height, Role::Lot, false, 5));
            }
        }
        ObjectType car =
            make("player_car", "car.png", kCarX, kCarY, kCarWidth, kCarHeight, Role::Car);
        // Replaces the box from make, which can take just one inset for all sides: here the ends
        // lose 1 pixel and the long sides 3.
        car.outline = {{double(kCarX + 1), double(kCarY + 3)},
                       {double(kCarX + kCarWidth - 1), double(kCarY + 3)},
                       {double(kCarX + kCarWidth - 1), double(kCarY + kCarHeight - 3)},
                       {double(kCarX + 1), double(kCarY + kCarHeight - 3)}};
        t.push_back(car);
        t.push_back(make("wall", "props.png", 0, 0, 160, 24, Role::Obstacle));
        t.push_back(make("wall_short", "props.png", 168, 0, 80, 24, Role::Obstacle));
        // Upright twins of the long obstacles: the game's near-car test measures an obstacle
        // by its unturned size, so obstacles stand the right way up instead of being turned.
        t.push_back(make("wall_v", "props.png", 480, 40, 24, 160, Role::Obstacle));
        t.push_back(make("barrier", "props.png", 256, 0, 96, 28, Role::Obstacle, false, 2));
        // Round things get the octagon so that the empty corners of their rectangle do not count
        // as part of them.
        t.push_back(make("cone", "props.png", 360, 0, 24, 24, Role::Obstacle, true, 3));
        t.push_back(make("pillar", "props.png", 392, 0, 36, 36, Role::Obstacle, false, 2));
        t.push_back(make("drum", "props.png", 436, 0, 28, 28, Role::Obstacle, true, 2));
        const char* parked[] = {"parked_red", "parked_blue", "parked_yellow", "parked_white",
                                "parked_teal"};
        // The index sets both sheet positions and must follow the colour order in paintProps. For
        // i = 2, parked_yellow lies at 160,40 and its upright twin at 80,380.
        for (int i = 0; i < 5; ++i) {
            t.push_back(make(parked[i], "props.png", i * 80, 40, 72, 36, Role::Obstacle, false, 3));
            t.push_back(make(std::string(parked[i]) + "_up", "props.png", i * 40, 380, 36, 72,
                             Role::Obstacle, false, 3));
        }
        t.push_back(make("planter", "props.png", 0, 88, 64, 64, Role::Obstacle, false, 4));
        t.push_back(make("crate", "props.png", 72, 88, 48, 48, Role::Obstacle, false, 2));
        t.push_back(make("rock", "props.png", 128, 88, 56, 48, Role::Obstacle, true, 4));
        t.push_back(make("cactus", "props.png", 192, 88, 40, 40, Role::Obstacle, true, 6));
        // From here on the types have no outline; their role alone tells the catalogue how they
        // are stacked.
        t.push_back(make("arrow_mark", "props.png", 0, 160, 64, 32, Role::Surface));
        t.push_back(make("crosswalk", "props.png", 72, 160, 128, 64, Role::Surface));
        t.push_back(make("manhole", "props.png", 208, 160, 40, 40, Role::Surface));
        t.push_back(make("oil_stain", "props.png", 256, 160, 56, 40, Role::Surface));
        t.push_back(make("bay_line", "props.png", 320, 160, 6, 96, Role::Surface));
        t.push_back(make("tree_canopy", "props.png", 0, 240, 128, 128, Role::Overlay));
        t.push_back(make("awning", "props.png", 136, 240, 160, 96, Role::Overlay));
        return t;
    }();
    return types;
}

// A linear search that throws on an unknown id, so a misspelt id stops the generator instead of
// yielding a wrong object.
const ObjectType& objectType(const std::string& id) {
    for (const ObjectType& t : objectTypes()) {
        if (t.id == id) {
            return t;
        }
    }
    throw std::invalid_argument("no object type " + id);
}

// Ids and texture names go into the attributes without escaping, so they must not contain quotes,
// ampersands or angle brackets.
std::string catalogueXml() {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out << "<!-- Object types of the levels. Generated by velmora-content-gen. -->\n";
    out << "<objDfn>\n";
    auto yes = [](bool on) { return on ? "Yes" : "No"; };
    for (const ObjectType& t : objectTypes()) {
        // The IsCollidable flag reads the other way round from its name: it says Yes for what the
        // car may drive over or under, and No for obstacles, lots and the car.
        const bool surface =
            t.role == Role::Background || t.role == Role::Surface || t.role == Role::Overlay;
        // Nothing in these levels moves or is animated, so those attributes are the same for each
        // object: no speed, no sound, one frame.
        out << "  <object id=\"" << t.id << "\" texture=\"" << t.texture << "\" x=\"" << t.x
            << "\" y=\"" << t.y << "\" width=\"" << t.width << "\" height=\"" << t.height
            << "\" isMovingObj=\"No\" vel=\"0\" soundFile=\"\" isSoundIsLooping=\"No\""
            << " isMovementIsRepeating=\"No\" isAnimated=\"N\" maxFrames=\"1\" startFrame=\"0\""
            << " colCount=\"1\" aniSpeed=\"0\" polygonPoints=\""
            << content::formatOutline(t.outline) << "\" IsCollidable=\"" << yes(surface)
            << "\" IsOverlay=\"" << yes(t.role == Role::Overlay) << "\" IsParkinglot=\""
            << yes(t.role == Role::Lot) << "\" IsUserCar=\"" << yes(t.role == Role::Car)
            << "\" Isbackground=\"" << yes(t.role == Role::Background)
            << "\" DamagePercentage=\"0\" bgOrder=\"0\" key=\"" << t.id << "\"/>\n";
    }
    out << "</objDfn>\n";
    return out.str();
}

namespace {

// One ground tile per file, so that filtering at a tile's edge never picks up a neighbour in
// an atlas; every pattern repeats within 256 pixels, so tiles laid side by side show no seam.
Canvas paintGround(int kind) {
    Canvas c(256, 256);
    // Both arrays are indexed by kind, in the order of kGrounds.
    const Color base[] = {kAsphalt, kGrass, kSand, kPaving};
    const Color fleck[] = {kAsphaltDark, kGrassDark, kSandDark, kPavingDark};
    constexpr float kTurn = 6.2831853f;
    c.transform([&](int x, int y, Color) {
        // A hash of the position instead of random numbers, so each run paints the same speckles.
        // The products wrap round, which is well defined for unsigned values.
        const unsigned h =
            (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
        Color col = base[kind];
        // About 6 pixels in 97 become flecks.
        if ((h % 97) < 6) {
            col = mix(col, fleck[kind], 0.6f);
        }
        if (kind == 2) {  // sand ripples, 8 to a tile
            // The ripples repeat every 32 rows and their sideways sway every 128 columns; both
            // divide 256, which is what keeps the tile seamless. The 0.85 threshold leaves a dark
            // crest of roughly 6 rows in each 32.
            const float wave = std::sin(kTurn * (y + 6 * std::sin(kTurn * x / 128.0f)) / 32.0f);
            col = mix(col, fleck[kind], wave > 0.85f ? 0.5f : 0.0f);
        }
        // Two-pixel joints on a 64 pixel grid make four slabs across a tile, and the next tile's
        // first joint continues the pattern.
        if (kind == 3 && (x % 64 < 2 || y % 64 < 2)) {  // paving joints
            col = fleck[kind];
        }
        return col;
    });
    if (kind == 1) {
        for (int i = 0; i < 10; ++i) {
            // The remainder keeps centres between 20 and 235, so with radius 10 no tuft touches
            // the tile's edge, where it would be cut off at the seam. For i = 3 the centre is 53,
            // 197.
            c.circle(20.0f + (i * 83) % 216, 20.0f + (i * 59) % 216, 10, kGrassDark);
        }
    }
    return c;
}

// A lot's bay: a translucent blue fill, a cream rim, yellow corners and a "P". The outlined
// look rings the rim with dark ink, so the lot's edge stands out on light ground, and writes
// the "P" brighter on a deeper fill.
Canvas paintLots(TextPainter& text, bool outlined) {
    // Must hold all of kLotRects: lot_tight reaches x 496 and lot_wide reaches y 232.
    Canvas c(512, 232);
    for (const LotRect& lot : kLotRects) {
        const float x = lot.x, y = lot.y, w = lot.width, h = lot.height;
        // The ink ring's thickness; everything drawn after it moves inwards by this much, so the
        // plain look simply uses 0.
        const float rim = outlined ? 4 : 0;
        c.rect(x, y, w, h, {30, 60, 120, static_cast<std::uint8_t>(outlined ? 170 : 120)});
        if (outlined) {
            c.roundRectOutline(x, y, w, h, 5, rim, kInk);
        }
        c.roundRectOutline(x + 1 + rim, y + 1 + rim, w - 2 - 2 * rim, h - 2 - 2 * rim, 4, 4,
                           kCream);
        // Slanted strokes every 14 pixels. Each leans 8 to the right, so the loop stops 10 short
        // of the edge to keep the upper ends inside. The plain lot_tight gets six, starting at x
        // 410 and ending with 480.
        for (float sx = x + 10 + rim; sx < x + w - 10 - rim; sx += 14) {
            c.line({sx, y + h - 8 - rim}, {sx + 8, y + 8 + rim}, 2, {255, 255, 255, 50});
        }
        // Corner marks scale with the shorter side, about 11 pixels on lot_tight and 30 on
        // lot_wide.
        const float m = std::min(w, h) * 0.22f;
        const float in = 3 + rim;
        for (const Point corner : {Point{x + in, y + in}, Point{x + w - in, y + in},
                                   Point{x + in, y + h - in}, Point{x + w - in, y + h - in}}) {
            // The arms point from each corner towards the middle, so one pair of lines serves all
            // four.
            const float dx = corner.x < x + w / 2 ? m : -m;
            const float dy = corner.y < y + h / 2 ? m : -m;
            c.line(corner, {corner.x + dx, corner.y}, 4, kYellow);
            c.line(corner, {corner.x, corner.y + dy}, 4, kYellow);
        }
        text.drawCentred(c, "P", x + w / 2, y + h / 2, static_cast<int>(h * 0.6f),
                         {255, 255, 255, static_cast<std::uint8_t>(outlined ? 210 : 150)});
    }
    return c;
}

void paintParked(Canvas& c, int x, int y, Color body) {
    drawCar(c, static_cast<float>(x), static_cast<float>(y), 72, 36, body);
}

// Paints the prop sheet at fixed coordinates that must match the rectangles given for props.png in
// objectTypes; a shape drawn outside its rectangle would be cut off or show up in a neighbour.
Canvas paintProps() {
    Canvas c(512, 512);
    // Walls: concrete blocks with a hazard stripe on top.
    for (auto [x, w] : {std::pair{0, 160}, std::pair{168, 80}}) {
        c.roundRect(x, 0, w, 24, 3, {140, 140, 146, 255});
        c.roundRect(x + 2, 2, w - 4, 20, 2, {178, 178, 184, 255});
        // Stripes are 24 long and 40 apart, ending 8 before the wall does: the long wall gets
        // four, the short one two.
        for (int s = 8; s < w - 8; s += 40) {
            c.rect(x + s, 9, 24, 6, kYellow);
        }
    }
    // Barrier: red and white boards.
    c.roundRect(256, 0, 96, 28, 4, kCoralDark);
    for (int s = 0; s < 6; ++s) {
        c.rect(258.0f + s * 16, 3, 15, 22, s % 2 == 0 ? kCoral : kCream);
    }
    // Cone seen from above: orange rings round a white tip.
    c.roundRect(361, 1, 22, 22, 4, {60, 60, 66, 255});
    c.circle(372, 12, 9, {255, 122, 30, 255});
    c.ring(372, 12, 6, 2, kCream);
    c.circle(372, 12, 2.5f, {255, 170, 80, 255});
    // Pillar and drum.
    c.rect(392, 0, 36, 36, {120, 122, 130, 255});
    c.rect(395, 3, 30, 30, {168, 170, 178, 255});
    c.line({395, 3}, {425, 33}, 4, kYellow);
    c.circle(450, 14, 13, {40, 90, 160, 255});
    c.ring(450, 14, 8, 2, {90, 140, 210, 255});
    // Same order as the parked ids in objectTypes: red, blue, yellow, white, teal.
    const Color parked[] = {kCoral, kSky, kYellow, kCream, kTeal};
    for (int i = 0; i < 5; ++i) {
        paintParked(c, i * 80, 40, parked[i]);
        // The same car nose up: a quarter turn clockwise of the one drawn nose left.
        Canvas side(72, 36);
        paintParked(side, 0, 0, parked[i]);
        Canvas up(36, 72);
        // The nose at column 0 of the lying car lands in row 0 here, and its bottom row 35 becomes
        // the left column. Reading side.at(35 - y, x) or similar would turn or mirror it the other
        // way.
        up.transform([&](int x, int y, Color) { return side.at(y, 35 - x); });
        c.draw(up, i * 40, 380);
    }
    c.roundRect(480, 40, 24, 160, 3, {140, 140, 146, 255});
    c.roundRect(482, 42, 20, 156, 2, {178, 178, 184, 255});
    // The same stripes as on the lying wall, with the step running down instead of across.
    for (int s = 8; s < 152; s += 40) {
        c.rect(489, 40.0f + s, 6, 24, kYellow);
    }
    // Planter, crate, rock, cactus.
    c.roundRect(0, 88, 64, 64, 6, {150, 110, 80, 255});
    c.roundRect(4, 92, 56, 56, 4, kGrassDark);
    c.circle(22, 110, 12, kGrass);
    c.circle(42, 128, 13, kGrass);
    c.rect(72, 88, 48, 48, {176, 124, 66, 255});
    c.roundRectOutline(73, 89, 46, 46, 2, 4, {130, 86, 40, 255});
    c.line({76, 92}, {116, 132}, 4, {130, 86, 40, 255});
    // The corners stay between 130 and 182 across and 90 and 134 down, inside the rock's
    // rectangle.
    c.polygon({{140, 90}, {172, 92}, {182, 112}, {174, 134}, {138, 134}, {130, 110}},
              {150, 130, 110, 255});
    c.circle(152, 106, 8, {176, 156, 134, 255});
    c.circle(212, 108, 14, {70, 140, 70, 255});
    c.star(212, 108, 16, 9, {90, 160, 80, 255});
    c.circle(212, 108, 4, {240, 200, 80, 255});
    // Drive-over surfaces.
    drawArrow(c, {60, 176}, {6, 176}, 9, {255, 255, 255, 200});
    // Eight bars at a step of 16 run from 74 to 196, inside the 128 pixels that start at 72.
    for (int s = 0; s < 8; ++s) {
        c.rect(74.0f + s * 16, 162, 10, 60, {255, 255, 255, 190});
    }
    c.circle(228, 180, 19, {90, 92, 98, 255});
    c.ring(228, 180, 14, 2, {60, 62, 68, 255});
    c.line({216, 180}, {240, 180}, 2, {60, 62, 68, 255});
    // Two translucent discs, so the stain is darkest where they overlap.
    c.circle(278, 180, 16, {20, 20, 26, 150});
    c.circle(292, 186, 12, {20, 20, 26, 130});
    c.rect(320, 160, 6, 96, {255, 255, 255, 220});
    // Overlays: a tree crown and a striped awning, half see-through so the car shows below.
    c.circle(64, 304, 62, {60, 120, 60, 215});
    c.circle(44, 288, 30, {90, 160, 80, 215});
    c.circle(88, 322, 26, {90, 160, 80, 215});
    // Ten stripes of 16 fill the awning's 160 pixels exactly.
    for (int s = 0; s < 10; ++s) {
        c.rect(136.0f + s * 16, 240, 16, 96,
               s % 2 == 0 ? Color{238, 99, 82, 200} : Color{250, 246, 235, 200});
    }
    return c;
}

}  // namespace

// Makes the jobs without painting anything. The lambdas capture by value because they run after
// this function has returned.
std::vector<ImageJob> levelTextures() {
    std::vector<ImageJob> jobs;
    // Four grounds, then the lots, car and prop sheets.
    jobs.reserve(8);
    for (int kind = 0; kind < 4; ++kind) {
        jobs.push_back({std::string("levelTexture/") + kGrounds[kind] + ".png",
                        [kind](TextPainter&) { return paintGround(kind); }});
    }
    for (const LotSheet& sheet : kLotSheets) {
        const bool outlined = sheet.look[0] != '\0';
        jobs.push_back({std::string("levelTexture/") + sheet.texture,
                        [outlined](TextPainter& t) { return paintLots(t, outlined); }});
    }
    // Damage 0 is the intact car; addCarImages makes the damaged versions 1 to 3 with the same
    // painter, so they line up.
    jobs.push_back({"levelTexture/car.png", [](TextPainter&) { return paintCarTexture(0); }});
    jobs.push_back({"levelTexture/props.png", [](TextPainter&) { return paintProps(); }});
    return jobs;
}

}  // namespace gen
