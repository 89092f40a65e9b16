/*
 * Collects the objects of one level, checks how they lie and writes them as XML. The constructor
 * lays the ground, the placing methods append to one list through make, and problems and xml read
 * that list in the order of the calls. Each entry holds the whole-number corner that is written
 * and the centre derived back from it, so the checks see the rounded position. Shapes are compared
 * by CarModel on the outlines that placed builds.
 */
#include "LevelBuilder.h"

#include "geometry/PolygonObj.h"
#include "level/CarModel.h"

#include <cmath>
#include <sstream>

namespace gen {

namespace {
constexpr int kTile = 256;
constexpr int kGroundMargin = 2 * kTile;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;
// The border walls stand this deep inside the playable area's edge.
constexpr double kBorderDepth = 24;

// The object's outline as the game places it, on a map whose y is the level's y turned
// upwards (the tests compare shapes, which a mirror leaves as they are). Pictures without an
// outline stand for their whole rectangle.
PolygonObj placed(const Placement& p) {
    const ObjectType& t = *p.type;
    std::vector<engine::Vec2> outline;
    for (const content::OutlinePoint& o : t.outline) {
        outline.emplace_back(static_cast<float>(o.x), static_cast<float>(o.y));
    }
    if (outline.empty()) {
        const float l = static_cast<float>(t.x), r = static_cast<float>(t.x + t.width);
        const float top = static_cast<float>(t.y), b = static_cast<float>(t.y + t.height);
        outline = {{l, top}, {r, top}, {r, b}, {l, b}};
    }
    // The picture's top left corner before turning, with y negated: a picture 40 high centred at y
    // 100 has its top at 80, here -80.
    const engine::Vec2 corner(static_cast<float>(p.cx - t.width / 2.0),
                              static_cast<float>(-p.cy + t.height / 2.0));
    PolygonObj shape;
    CarModel::PlaceOutline(outline, t.x, t.y, 1.f, corner, static_cast<float>(p.rot), {0.f, 0.f},
                           shape);
    return shape;
}

std::string describe(const Placement& p) {
    std::ostringstream out;
    out << p.type->id << " at (" << std::lround(p.cx) << ", " << std::lround(p.cy) << ")";
    return out.str();
}

bool isPicture(Role role) {
    return role == Role::Surface || role == Role::Overlay;
}

bool mustStayUncovered(Role role) {
    return role == Role::Obstacle || role == Role::Car || role == Role::Lot;
}

// What a picture must leave in sight: for an overlay, which is drawn above the car, the
// direction arrows on the ground too.
bool mustStayInSight(const Placement& picture, const Placement& other) {
    // Arrows are known by their id prefix alone, so a new direction arrow must start with it to be
    // kept in sight.
    return mustStayUncovered(other.type->role) ||
           (picture.type->role == Role::Overlay && other.type->role == Role::Surface &&
            other.type->id.starts_with("arrow"));
}

// Whether the shape reaches the ground inside the border walls, where the car can go: every
// drive, and the lot's approach, lie on it.
bool overDrivableGround(const PolygonObj& shape, int width, int height) {
    const PolygonObj::Extent e = shape.Bounds();  // y turned upwards
    // Judged by the bounding box, so a slanted shape can count though only its box reaches in.
    // Negating gives the level's y back: with -e.bottom at 24 or less the shape stays over the top
    // border.
    return e.right > kBorderDepth && e.left < width - kBorderDepth && -e.bottom > kBorderDepth &&
           -e.top < height - kBorderDepth;
}

}  // namespace

// Half the size of the unturned box around the turned picture: 100 by 40 at 90 degrees gives (20,
// 50), at 45 degrees about 49.5 both ways.
Vec halfBounds(const ObjectType& type, double rotDegrees) {
    const double c = std::fabs(std::cos(rotDegrees * kDegrees));
    const double s = std::fabs(std::sin(rotDegrees * kDegrees));
    return {(type.width * c + type.height * s) / 2, (type.width * s + type.height * c) / 2};
}

LevelBuilder::LevelBuilder(int width, int height, const std::string& insideGround,
                           const std::string& outsideGround)
    : width_(width), height_(height) {
    // Two tiles of outside ground surround the level. A 1024 wide level gets 8 columns, starting
    // at -512 and ending with the one at 1280, 4 of them inside.
    for (int y = -kGroundMargin; y < height + kGroundMargin; y += kTile) {
        for (int x = -kGroundMargin; x < width + kGroundMargin; x += kTile) {
            const bool inside = x >= 0 && y >= 0 && x < width && y < height;
            place(inside ? insideGround : outsideGround, x + kTile / 2.0, y + kTile / 2.0);
        }
    }
}

LevelBuilder::Item LevelBuilder::make(const std::string& id, double cx, double cy, int rot) const {
    const ObjectType& type = objectType(id);
    const Vec half = halfBounds(type, rot);
    // Only whole numbers are written: a 45 wide picture centred at 100 has its corner at 77.5,
    // which becomes 78. The item keeps a pointer to the type, so the type must outlive the
    // builder.
    const int x = static_cast<int>(std::lround(cx - half.x));
    const int y = static_cast<int>(std::lround(cy - half.y));
    // Where the game will put the centre from the written corner.
    const engine::Vec2 toCentre = CarModel::CornerToCentre(
        static_cast<float>(rot), {static_cast<float>(type.width), static_cast<float>(type.height)});
    return {{&type, x + toCentre.x, y + toCentre.y, rot}, x, y};
}

void LevelBuilder::place(const std::string& id, double cx, double cy, int rot) {
    items_.push_back(make(id, cx, cy, rot));
}

void LevelBuilder::car(double cx, double cy, int rot) {
    // Taken before place appends, so it is the new item's index. Call this once: a further call
    // adds another car, and the start check looks at the last one.
    carIndex_ = static_cast<int>(items_.size());
    place("player_car", cx, cy, rot);
}

void LevelBuilder::lot(const std::string& id, double cx, double cy, int rot) {
    lotIndex_ = static_cast<int>(items_.size());
    place(id, cx, cy, rot);
}

void LevelBuilder::row(const std::string& id, Vec a, Vec b, double spacing, int rot) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Objects stand on both ends and the spacing, which must be above zero, is a maximum: 840 long
    // at 150 gives 6 gaps of 140 and 7 objects.
    const int count = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    for (int i = 0; i <= count; ++i) {
        const double t = static_cast<double>(i) / count;
        place(id, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, rot);
    }
}

void LevelBuilder::borderWalls() {
    // Wall centres lie 12 inside the edge, half of kBorderDepth; keep the two in step.
    const double w = width_, h = height_, inset = 12;
    row("wall", {80, inset}, {w - 80, inset}, 150, 0);
    row("wall", {80, h - inset}, {w - 80, h - inset}, 150, 0);
    row("wall_v", {inset, 80}, {inset, h - 80}, 150, 0);
    row("wall_v", {w - inset, 80}, {w - inset, h - 80}, 150, 0);
}

bool LevelBuilder::clearOfEverything(const std::string& id, double cx, double cy, int rot) const {
    // Built by make as place would, but not added. Only objects already in the list count, so
    // place the car, lot, obstacles and arrows before asking; problems also catches those added
    // later.
    const Placement picture = make(id, cx, cy, rot).placement;
    const PolygonObj shape = placed(picture);
    if (picture.type->role == Role::Overlay && overDrivableGround(shape, width_, height_)) {
        return false;
    }
    for (const Item& item : items_) {
        if (mustStayInSight(picture, item.placement) &&
            CarModel::Touches(shape, placed(item.placement))) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> LevelBuilder::problems() const {
    std::vector<std::string> found;
    // Both indices are used below, so a missing one ends the checks here; with both missing, only
    // the car is reported.
    if (carIndex_ < 0 || lotIndex_ < 0) {
        found.push_back(carIndex_ < 0 ? "no car" : "no parking lot");
        return found;
    }
    const Placement& car = items_[carIndex_].placement;
    const Placement& lot = items_[lotIndex_].placement;
    const PolygonObj carShape = placed(car);
    const PolygonObj lotShape = placed(lot);
    for (const Item& item : items_) {
        const Placement& p = item.placement;
        const Role role = p.type->role;
        if (role == Role::Obstacle) {
            const PolygonObj shape = placed(p);
            if (CarModel::Touches(carShape, shape)) {
                found.push_back("the car starts on " + describe(p));
            }
            if (CarModel::Touches(lotShape, shape)) {
                found.push_back(describe(p) + " stands on the parking lot");
            }
        }
        if (!isPicture(role)) {
            continue;
        }
        const PolygonObj shape = placed(p);
        if (role == Role::Overlay && overDrivableGround(shape, width_, height_)) {
            found.push_back(describe(p) + " hangs over the ground inside the walls");
        }
        // The loop meets the picture itself too, but mustStayInSight is false for that pair, so it
        // is not reported as covering itself.
        for (const Item& other : items_) {
            if (mustStayInSight(p, other.placement) &&
                CarModel::Touches(shape, placed(other.placement))) {
                found.push_back(describe(p) + " covers " + describe(other.placement));
            }
        }
    }
    return found;
}

std::string LevelBuilder::xml(const std::string& description) const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // The description lands inside an XML comment, so it must not contain two hyphens in a row.
    out << "<!-- " << description << " Generated by velmora-content-gen. -->\n";
    out << "<level>\n";
    // Writes the rounded corner, not the centre, with the ground tiles first because the
    // constructor placed them.
    for (const Item& item : items_) {
        out << "  <object id=\"" << item.placement.type->id << "\" x=\"" << item.x << "\" y=\""
            << item.y << "\" rot=\"" << item.placement.rot << "\"/>\n";
    }
    out << "</level>\n";
    return out.str();
}

}  // namespace gen
