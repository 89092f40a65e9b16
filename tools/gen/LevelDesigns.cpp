/*
 * Turns a table of one-line descriptions into finished levels. For each entry buildLevels picks
 * the theme of its world, puts the themed lot id into a copy and passes both to the function for
 * its layout, which sizes the level and places walls, lot, car and obstacles. Ground markings
 * follow those, because mark asks the builder what already stands there. decorate then adds the
 * overlays, and only after that are the xml and the problems taken from the builder.
 */
#include "LevelDesigns.h"

#include "LevelBuilder.h"

#include <cmath>
#include <string>
#include <vector>

namespace gen {

namespace {

// A new value needs a case in both layoutName and buildLevels, since each falls back to straight
// for a value it does not list.
enum class Layout { Straight, Reverse, Turn, Bay, Parallel, Maze };

const char* layoutName(Layout layout) {
    switch (layout) {
        case Layout::Straight:
            return "straight";
        case Layout::Reverse:
            return "reverse";
        case Layout::Turn:
            return "turn";
        case Layout::Bay:
            return "bay";
        case Layout::Parallel:
            return "parallel";
        case Layout::Maze:
            return "maze";
    }
    return "straight";
}

// One level in a line. The meaning of the numbers depends on the layout:
//   Straight/Reverse: dist = run from the car to the lot; gap = half-width of the coned lane.
//   Turn:     dist = run along the road; side = how far up the lot stands; lotRot = its turn.
//   Bay:      dist = run along the aisle (negative: the car starts left of the bay, facing
//             right); side = aisle width; gap = spare room in each bay.
//   Parallel: dist = run along the lane; side = lane offset from the lot; gap = room in front
//             of and behind the lot.
//   Maze:     dist = level width; side = corridor height.
//   clutter = obstacles in the way (cones, a barrier island, an opposite row of cars).
struct LevelSpec {
    Layout layout;
    // Lot id before the world's look is added. In the copy made by buildLevels it points into a
    // string that lives for one loop pass.
    const char* lot;
    int dist;
    int side;
    int gap;
    // Parallel ignores this. In Bay the first unit gives the opposite row of cars and the rest
    // give small obstacles, so 3 means the row and two obstacles.
    int clutter;
    // Only Turn reads this; Bay stands the lot at 90 and the others lay it at 0.
    int lotRot;
    // At 0 the car faces left, towards smaller x, so a Bay with a negative dist pairs it with 180.
    int carRot;
    const char* note;
};

// clang-format off
const LevelSpec kLevels[60] = {
    // World 1, the city: large and wide lots, open asphalt, a few cones.
    {Layout::Straight, "lot_large", 260, 0, 0, 0, 0, 0, "Drive straight ahead into the bay: push the pedal, let go in time."},
    {Layout::Straight, "lot_large", 380, 0, 105, 0, 0, 0, "A longer straight run between two lines of cones."},
    {Layout::Turn, "lot_wide", 380, 160, 0, 2, 0, 0, "The bay is up the road behind a barrier island: steer round it."},
    {Layout::Reverse, "lot_large", 240, 0, 0, 0, 0, 0, "The bay is behind the car: pull the pedal down to back in."},
    {Layout::Straight, "lot_large", 450, 0, 90, 2, 0, 0, "A smaller bay at the end of a coned lane with two cones to pass."},
    {Layout::Turn, "lot_wide", 320, 130, 0, 1, 0, 0, "Steer round a barrier island to reach the bay."},
    {Layout::Bay, "lot_wide", 350, 190, 26, 1, 0, 0, "First bay in a row: turn in between the parked cars, a row across the aisle."},
    {Layout::Reverse, "lot_large", 300, 0, 90, 0, 0, 0, "Back down a coned lane into a medium bay."},
    {Layout::Bay, "lot_wide", 400, 180, 24, 2, 0, 0, "A bay in a full row, with a cone in the aisle."},
    {Layout::Parallel, "lot_wide", 280, 80, 58, 0, 0, 0, "Slot in along the kerb between two parked cars."},
    {Layout::Turn, "lot_wide", 360, 180, 0, 1, 90, 0, "The bay stands upright: a full quarter turn past a barrier."},
    {Layout::Bay, "lot_wide", 380, 180, 24, 2, 0, 0, "Cars on both sides of the aisle and a cone to avoid."},
    {Layout::Maze, "lot_wide", 768, 320, 0, 0, 0, 0, "Wind through the car park: two hairpin turns."},
    {Layout::Parallel, "lot_large", 300, 70, 50, 0, 0, 0, "Kerbside again, with less room front and back."},
    {Layout::Bay, "lot_wide", -400, 180, 24, 1, 0, 180, "The aisle runs the other way: turn in to the left."},
    {Layout::Turn, "lot_wide", 300, 90, 0, 0, 0, 0, "The bay is up the road: steer up, then straighten out."},
    {Layout::Bay, "lot_wide", 330, 200, 30, 0, 0, 0, "A bay in a row with the aisle open behind you."},
    {Layout::Maze, "lot_wide", 1024, 320, 0, 0, 0, 0, "A longer winding car park with cones in the lanes."},
    {Layout::Parallel, "lot_large", 320, 70, 46, 0, 0, 0, "A short kerbside gap: back in if you must."},
    {Layout::Maze, "lot_wide", 896, 300, 0, 2, 0, 0, "The city finale: a tighter maze."},
    // World 2, the harbour: paving, drums and crates, busier lanes and narrower aisles.
    {Layout::Straight, "lot_large", 400, 0, 85, 2, 0, 0, "Along the quay between drums."},
    {Layout::Reverse, "lot_large", 320, 0, 85, 1, 0, 0, "Reverse past a drum into the bay."},
    {Layout::Turn, "lot_wide", 320, 140, 0, 1, 90, 0, "Swing up into an upright bay past the crates."},
    {Layout::Bay, "lot_wide", 460, 170, 14, 3, 0, 0, "A bay between two crowded rows."},
    {Layout::Parallel, "lot_large", 360, 60, 26, 0, 0, 0, "Kerbside with barely a car length spare."},
    {Layout::Straight, "lot_medium", 520, 0, 80, 4, 0, 0, "A slalom of drums to a small bay."},
    {Layout::Maze, "lot_large", 1024, 260, 0, 0, 0, 0, "Between the container stacks."},
    {Layout::Bay, "lot_wide", 420, 170, 16, 2, 0, 0, "A narrow aisle between two rows."},
    {Layout::Turn, "lot_wide", 420, 200, 0, 2, 90, 0, "Round the crates into an upright bay."},
    {Layout::Reverse, "lot_medium", 360, 0, 80, 2, 0, 0, "Back through the drums."},
    {Layout::Parallel, "lot_large", 320, 70, 38, 0, 0, 0, "Kerbside parking by the warehouse."},
    {Layout::Bay, "lot_wide", -380, 170, 14, 2, 0, 180, "Turn in to the left, the aisle running east."},
    {Layout::Maze, "lot_medium", 1280, 250, 0, 1, 0, 0, "Container maze with drums in the lanes."},
    {Layout::Turn, "lot_wide", 460, 240, 0, 3, 90, 0, "A long barrier island before the bay."},
    {Layout::Bay, "lot_wide", 440, 160, 14, 3, 0, 0, "A crowded terminal aisle."},
    {Layout::Straight, "lot_small", 560, 0, 75, 5, 0, 0, "The tightest bay yet at the end of a drum slalom."},
    {Layout::Parallel, "lot_large", 340, 65, 34, 0, 0, 0, "A short gap on the quay."},
    {Layout::Maze, "lot_medium", 1536, 250, 0, 3, 0, 0, "The long way round the harbour."},
    {Layout::Bay, "lot_wide", 380, 180, 16, 2, 0, 0, "Two rows of parked cars at the terminal."},
    {Layout::Maze, "lot_small", 1536, 240, 0, 4, 0, 0, "The harbour finale: long maze, tight bay."},
    // World 3, the desert: sand, rocks and cacti, the lots shrinking to the end.
    {Layout::Turn, "lot_large", 400, 180, 0, 2, 0, 0, "Round the rocks to the oasis car park."},
    {Layout::Bay, "lot_large", 480, 155, 12, 4, 0, 0, "A crowded aisle before the bay."},
    {Layout::Reverse, "lot_medium", 380, 0, 75, 3, 0, 0, "Back past the cacti."},
    {Layout::Parallel, "lot_large", 360, 60, 38, 0, 0, 0, "Kerbside parking at the gas station."},
    {Layout::Maze, "lot_medium", 1280, 250, 0, 2, 0, 0, "Through the canyon."},
    {Layout::Straight, "lot_small", 600, 0, 72, 6, 0, 0, "A cactus slalom to a tight bay."},
    {Layout::Bay, "lot_large", -440, 160, 13, 3, 0, 180, "Left turn into a bay."},
    {Layout::Turn, "lot_large", 460, 220, 0, 3, 90, 0, "An upright bay behind a rock island."},
    {Layout::Parallel, "lot_large", 380, 55, 36, 0, 0, 0, "A very short kerbside gap."},
    {Layout::Maze, "lot_small", 1280, 245, 0, 3, 0, 0, "The long canyon."},
    {Layout::Reverse, "lot_small", 420, 0, 72, 4, 0, 0, "Reverse a long way into a tight bay."},
    {Layout::Turn, "lot_large", 400, 200, 0, 4, 90, 0, "A wide island and an upright bay."},
    {Layout::Bay, "lot_large", 420, 170, 14, 3, 0, 0, "A bay in a full row."},
    {Layout::Parallel, "lot_large", 340, 60, 30, 0, 0, 0, "A short kerbside gap at the motel."},
    {Layout::Bay, "lot_large", 400, 170, 14, 2, 0, 0, "A bay at the roadside diner."},
    {Layout::Maze, "lot_tight", 1536, 215, 0, 5, 0, 0, "Canyon with boulders in the lanes."},
    {Layout::Straight, "lot_tight", 640, 0, 69, 8, 0, 0, "The longest slalom."},
    {Layout::Parallel, "lot_medium", 480, 62, 21, 0, 0, 0, "The shortest kerbside gap."},
    {Layout::Maze, "lot_tight", 1792, 210, 0, 6, 0, 0, "The widest canyon maze."},
    {Layout::Bay, "lot_medium", -480, 135, 8, 5, 0, 180, "The desert finale: a tight bay off a cluttered aisle."},
};
// clang-format on

struct Theme {
    const char* lotLook;  // added to the lot's id: the picture that stands out on `inside`
    const char* inside;
    const char* outside;
    const char* small;  // cones and their kin
    const char* block;  // islands
    const char* overlay;
};

const Theme kThemes[3] = {
    {"", "ground_asphalt", "ground_grass", "cone", "barrier", "tree_canopy"},
    {kOutlinedLot, "ground_paving", "ground_asphalt", "drum", "crate", "awning"},
    {kOutlinedLot, "ground_sand", "ground_sand", "cactus", "rock", "awning"},
};

// The placing code picks from these with % 5, so a change in their number must be made there too.
// The bay layout appends _up, so each colour needs that second type.
const char* const kParked[] = {"parked_red", "parked_blue", "parked_yellow", "parked_white",
                               "parked_teal"};

// A marking on the ground where it covers nothing the player must see: at the spot asked for
// or a little along x; left out when there is no such place.
void mark(LevelBuilder& b, const char* id, double x, double y, int rot = 0) {
    // The nearest spots come first: for x = 300 the order is 300, 260, 340, 220, 380. Things
    // placed later are not seen, so obstacles, car and lot must be down before this is called.
    for (const double shift : {0.0, -40.0, 40.0, -80.0, 80.0}) {
        if (b.clearOfEverything(id, x + shift, y, rot)) {
            b.place(id, x + shift, y, rot);
            return;
        }
    }
}

// Rounds up to a multiple of 256: 720 becomes 768, while 512 stays 512.
int roundUp(double v) {
    return static_cast<int>(std::ceil(v / 256.0)) * 256;
}

// Half sizes of a lot as it stands: along x and along y.
Vec lotHalf(const char* lot, int rot) {
    return halfBounds(objectType(lot), rot);
}

// Both forms run along y = 256. Forward puts the lot 190 from the left border and the car to its
// right; reverse puts the lot 190 from the right border and the car to its left, so a car facing
// left has the lot behind it.
LevelBuilder straight(const LevelSpec& s, const Theme& t, bool reverse) {
    const Vec half = lotHalf(s.lot, 0);
    const int width = roundUp(200 + s.dist + 260);
    LevelBuilder b(width, 512, t.inside, t.outside);
    b.borderWalls();
    const double lane = 256;
    const double lotX = reverse ? width - 190 : 190;
    const double carX = reverse ? lotX - s.dist : lotX + s.dist;
    b.lot(s.lot, lotX, lane, 0);
    b.car(carX, lane, s.carRot);
    // The stretch for cones and marks keeps 60 from the car's centre and 40 from the lot's edge;
    // the allowances swap ends when the car is the left one.
    const double from = std::min(lotX, carX) + (reverse ? 60 : half.x + 40);
    const double to = std::max(lotX, carX) - (reverse ? half.x + 40 : 60);
    if (s.gap > 0) {
        b.row(t.small, {from, lane - s.gap}, {to, lane - s.gap}, 64, 0);
        b.row(t.small, {from, lane + s.gap}, {to, lane + s.gap}, 64, 0);
    }
    const double edge = s.gap > 0 ? s.gap : 110;
    for (int i = 0; i < s.clutter; ++i) {
        // Cuts the stretch into clutter + 1 equal parts, so two obstacles stand at one third and
        // two thirds. They alternate sides, upper first; with gap 90 each is 60 off the centre
        // line.
        const double x = from + (to - from) * (i + 1) / (s.clutter + 1);
        const double side = i % 2 == 0 ? -1 : 1;
        b.place(t.small, x, lane + side * (edge - 30));
    }
    for (double x = from + 40; x < to - 40; x += 180) {
        // Arrows lie at 0 where the drive goes left and at 180 where it goes right.
        mark(b, "arrow_mark", x, lane + (s.gap > 0 ? 0 : 60), reverse ? 180 : 0);
    }
    return b;
}

// The car is set from the lower right corner and the lot from the car. For dist 380 and side 160
// the level is 1024 by 768, the car at (854, 648) and the lot at (474, 488).
LevelBuilder turn(const LevelSpec& s, const Theme& t) {
    const Vec half = lotHalf(s.lot, s.lotRot);
    const int width = roundUp(200 + s.dist + 260);
    const int height = roundUp(s.side + 380);
    LevelBuilder b(width, height, t.inside, t.outside);
    b.borderWalls();
    const double carX = width - 170, carY = height - 120;
    const double lotX = carX - s.dist, lotY = carY - s.side;
    b.lot(s.lot, lotX, lotY, s.lotRot);
    b.car(carX, carY, s.carRot);
    // An island between the road and the bay, reaching from the bay's side towards the car.
    const double islandY = (carY + lotY) / 2 + 10;
    for (int i = 0; i < s.clutter; ++i) {
        // The island starts 70 beyond the lot's right edge and grows to the right, so more clutter
        // means a longer detour.
        b.place(t.block, lotX + half.x + 70 + i * 96, islandY, 0);
    }
    mark(b, "oil_stain", carX - s.dist * 0.5, carY + 40);
    mark(b, "manhole", lotX + half.x + 60, lotY - 50);
    return b;
}

LevelBuilder bay(const LevelSpec& s, const Theme& t) {
    const ObjectType& lot = objectType(s.lot);
    // At 90 degrees the lot's height runs along x, so it sets the bay width; gap is added on both
    // sides of it.
    const double bayWidth = lot.height + 2.0 * s.gap + 6;  // the lot stands upright
    const double rowY = 30 + lot.width / 2.0;
    // A car coming from the left needs its run on that side: with dist -400 the lot moves to 700
    // and the car starts at 300.
    const double lotX = s.dist >= 0 ? 300 : 300 - s.dist;
    const int width = roundUp(std::max(lotX, lotX + s.dist) + 220);
    // What the rounding adds ends up below the aisle, so the opposite row, placed from the bottom
    // border, may stand farther off than side says.
    const int height = roundUp(rowY + lot.width / 2.0 + s.side + 160);
    LevelBuilder b(width, height, t.inside, t.outside);
    b.borderWalls();
    b.lot(s.lot, lotX, rowY, 90);
    std::vector<double> lines;  // bay lines go down last, where nothing stands on them
    int colour = 0;
    for (int side : {-1, 1}) {
        for (int k = 1;; ++k) {
            const double x = lotX + side * k * bayWidth;
            if (x < 60 || x > width - 60) {
                break;
            }
            b.place(std::string(kParked[colour++ % 5]) + "_up", x, 24 + 40, 0);
            lines.push_back(x - side * bayWidth / 2);
        }
    }
    lines.push_back(lotX + bayWidth / 2);
    lines.push_back(lotX - bayWidth / 2);
    const double aisleY = rowY + lot.width / 2.0 + s.side * 0.5;
    b.car(lotX + s.dist, aisleY, s.carRot);
    if (s.clutter >= 1) {
        for (double x = 80; x < width - 80; x += bayWidth + 20) {
            b.place(std::string(kParked[colour++ % 5]) + "_up", x, height - 24 - 40, 180);
        }
    }
    for (int i = 1; i < s.clutter; ++i) {
        // dist keeps its sign, so this works for a car on either side of the lot. With clutter 3
        // the obstacles stand at about 0.43 and 0.71 of the way to the car, the first below the
        // aisle's middle, the second above.
        const double x = lotX + s.dist * (i + 0.5) / (s.clutter + 0.5);
        b.place(t.small, x, aisleY + (i % 2 == 0 ? -1 : 1) * 56);
    }
    mark(b, "arrow_mark", lotX + s.dist * 0.5, aisleY + 40, s.dist >= 0 ? 0 : 180);
    for (const double x : lines) {
        // A line without room is left out rather than shifted as mark would do, because a shifted
        // line would no longer part two bays.
        if (b.clearOfEverything("bay_line", x, 24 + 50)) {
            b.place("bay_line", x, 24 + 50, 0);
        }
    }
    return b;
}

LevelBuilder parallel(const LevelSpec& s, const Theme& t) {
    const ObjectType& lot = objectType(s.lot);
    const double lotY = 24 + lot.height / 2.0 + 4;
    const double lotX = 260;
    const int width = roundUp(lotX + s.dist + 220);
    const int height = roundUp(lotY + s.side + 220);
    LevelBuilder b(width, height, t.inside, t.outside);
    b.borderWalls();
    b.lot(s.lot, lotX, lotY, 0);
    int colour = 2;
    for (int side : {-1, 1}) {
        // The first centre on each side lies gap + 36 beyond the lot's end, so gap alone sets the
        // room to manoeuvre; further cars follow every 84 until the border is near.
        for (double x = lotX + side * (lot.width / 2.0 + s.gap + 36); x > 60 && x < width - 60;
             x += side * 84) {
            b.place(kParked[colour++ % 5], x, 24 + 22, 0);
        }
    }
    b.car(lotX + s.dist, lotY + s.side, s.carRot);
    mark(b, "crosswalk", width - 120, lotY + s.side, 90);
    return b;
}

// Three lanes lie one above the other. The car starts at the lower right, drives left, goes up
// through the left opening, right along the middle lane, up through the right opening and left to
// the lot.
LevelBuilder maze(const LevelSpec& s, const Theme& t) {
    const int width = s.dist;
    // The rounding decides the real lane height: side 210 and side 250 both give a height of 768
    // and lanes of 256.
    const int height = roundUp(3 * s.side);
    const double third = height / 3.0;
    const double opening = 240;
    LevelBuilder b(width, height, t.inside, t.outside);
    b.borderWalls();
    // With width 1024 the wall centres run from 80 to 704 here and from 320 to 944 in the next
    // row, which leaves the openings at opposite ends.
    b.row("wall", {80, third}, {width - opening - 80, third}, 150, 0);
    b.row("wall", {opening + 80, 2 * third}, {width - 80.0, 2 * third}, 150, 0);
    b.lot(s.lot, 190, third / 2 + 6, 0);
    b.car(width - 160, 2.5 * third, s.carRot);
    const double lanes[3] = {2.5 * third, 1.5 * third, 0.5 * third};
    for (int i = 0; i < s.clutter; ++i) {
        const double lane = lanes[i % 3];
        // A fixed scatter, so each run builds the same level: the factor goes 0, 37, 74, 11, 48,
        // 85 percent. With width 1536 the stretch starts at 360 and is 856 long, which puts the
        // second obstacle near 677.
        const double x = opening + 120 + (width - 2 * opening - 200) * ((i * 37) % 100) / 100.0;
        // The first three sit above their lane's middle and the next three below, so a lane's
        // second obstacle takes the other side.
        b.place(t.small, x, lane + ((i / 3) % 2 == 0 ? -1 : 1) * 50);
    }
    mark(b, "crosswalk", width - opening / 2, 1.5 * third, 0);
    mark(b, "arrow_mark", width / 2.0, 2.5 * third + 40, 0);
    mark(b, "arrow_mark", width / 2.0, 1.5 * third + 40, 180);
    mark(b, "arrow_mark", width / 2.0 + 100, 0.5 * third + 40, 0);
    return b;
}

// Pictures above the car, outside the walls, where no drive passes under them and they hide
// no arrow, lane or lot: tree crowns along the city's kerbs, an awning elsewhere.
void decorate(LevelBuilder& b, const Theme& t, int world) {
    // The lower trees are shifted by 128 against the upper ones. They are placed without a test
    // for room and rely on their distance of 72 from the border.
    if (world == 1) {
        for (double x = 0; x <= b.width(); x += 256) {
            b.place(t.overlay, x, -72);
            b.place(t.overlay, x + 128, b.height() + 72);
        }
        return;
    }
    const double w = b.width(), h = b.height();
    // Spots below the level are tried before those above, and the first clear one wins; there may
    // be none. The test looks at arrows too, so the layout must have placed its marks by now.
    const Vec spots[] = {{w * 0.5, h + 56}, {w * 0.3, h + 56}, {w * 0.5, -56}, {w * 0.3, -56}};
    for (const Vec& spot : spots) {
        if (b.clearOfEverything(t.overlay, spot.x, spot.y)) {
            b.place(t.overlay, spot.x, spot.y);
            return;
        }
    }
}

}  // namespace

std::vector<LevelFile> buildLevels() {
    std::vector<LevelFile> files;
    for (int n = 1; n <= 60; ++n) {
        const int world = (n - 1) / 20 + 1;
        const Theme& t = kThemes[world - 1];
        // The lot of the world's look has the same rectangle and outline as the plain one.
        const std::string lot = std::string(kLevels[n - 1].lot) + t.lotLook;
        // The table is const, so the themed id goes into a copy. lot is declared in the loop body
        // and outlives each use of the pointer.
        LevelSpec s = kLevels[n - 1];
        s.lot = lot.c_str();
        LevelBuilder b = [&] {
            switch (s.layout) {
                case Layout::Straight:
                    return straight(s, t, false);
                case Layout::Reverse:
                    return straight(s, t, true);
                case Layout::Turn:
                    return turn(s, t);
                case Layout::Bay:
                    return bay(s, t);
                case Layout::Parallel:
                    return parallel(s, t);
                case Layout::Maze:
                    return maze(s, t);
            }
            return straight(s, t, false);
        }();
        decorate(b, t, world);
        // For n = 21 this reads "World 2, level 1 (straight): Along the quay between drums."
        const std::string title = "World " + std::to_string(world) + ", level " +
                                  std::to_string((n - 1) % 20 + 1) + " (" + layoutName(s.layout) +
                                  "): " + s.note;
        // Problems travel with the level and do not stop the run, so the caller has to look at
        // them.
        files.push_back({n, s.note, layoutName(s.layout), b.xml(title), b.problems()});
    }
    return files;
}

}  // namespace gen
