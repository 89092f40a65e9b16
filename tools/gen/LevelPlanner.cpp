/*
 * Checks whether a car can be driven from its start into the lot by simulating short moves and
 * searching over the positions they reach. planParking first places the obstacles in a Scene and
 * tests the start, then builds a DistanceField from the lot, and finally expands the most
 * promising state until one is parked, none is left or the limit is reached. The path found is a
 * workable one, not necessarily the shortest.
 */
#include "LevelPlanner.h"

#include <cmath>
#include <functional>
#include <queue>
#include <unordered_set>

namespace gen {

namespace {

// Degrees at full steering, which gives a turning circle of about 75 pixels radius.
constexpr double kMaxTurnPerPixel = 0.759075;
constexpr double kStep = 2.0;     // pixels per simulated frame
constexpr int kStepsPerMove = 6;  // one search move covers 12 pixels
// Bounds the time spent on a level where the lot cannot be reached.
constexpr int kMaxExpanded = 600000;
constexpr double kStartRoom = 8;  // pixels between the car's start and any obstacle

struct State {
    double x, y, rot;
    double cost;
    double priority;
    bool reversed;
};

// priority_queue keeps the largest element on top, so the comparison is turned round to get the
// lowest priority first.
struct Later {
    bool operator()(const State& a, const State& b) const { return a.priority > b.priority; }
};

// shapes, centres and radii share the index of obstacles. The references mean the obstacles and
// the car's type must outlive the scene.
struct Scene {
    const std::vector<Placement>& obstacles;
    std::vector<Polygon> shapes;
    std::vector<Vec> centres;
    std::vector<double> radii;
    const ObjectType& carType;
    Polygon lotShape;
    Vec areaMin, areaMax;

    bool blocked(double x, double y, double rot) const {
        const Polygon car = placedOutline(carType, x, y, rot);
        for (const Vec& v : car) {
            if (v.x < areaMin.x || v.y < areaMin.y || v.x > areaMax.x || v.y > areaMax.y) {
                return true;
            }
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // A cheap test by distance before the exact one. It holds as long as the car's outline
            // stays within 42 of its centre and the obstacle's within half its rectangle's
            // diagonal.
            if (std::hypot(centres[i].x - x, centres[i].y - y) > radii[i] + 42) {
                continue;
            }
            if (convexOverlap(car, shapes[i])) {
                return true;
            }
        }
        return false;
    }

    // Only the corners count, not the direction, so the car may stand in the lot either way round.
    bool parked(double x, double y, double rot) const {
        for (const Vec& v : placedOutline(carType, x, y, rot)) {
            if (!pointInside(lotShape, v)) {
                return false;
            }
        }
        return true;
    }
};

// Shortest distances to the lot over a coarse grid of the cells that a disc of the car's half
// width can reach: a lower bound that steers the search round walls instead of into them.
class DistanceField {
public:
    static constexpr double kCell = 8;

    DistanceField(const Scene& scene, Vec goal) {
        cols_ = static_cast<int>(std::ceil((scene.areaMax.x - scene.areaMin.x) / kCell));
        rows_ = static_cast<int>(std::ceil((scene.areaMax.y - scene.areaMin.y) / kCell));
        origin_ = scene.areaMin;
        std::vector<bool> free(static_cast<std::size_t>(cols_) * rows_, true);
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) {
                const Vec p{origin_.x + (c + 0.5) * kCell, origin_.y + (r + 0.5) * kCell};
                const Polygon disc = {{p.x - 12, p.y - 12},
                                      {p.x + 12, p.y - 12},
                                      {p.x + 12, p.y + 12},
                                      {p.x - 12, p.y + 12}};
                for (std::size_t i = 0; i < scene.shapes.size() && free[r * cols_ + c]; ++i) {
                    // 20 is enough here because the corners of the 24 pixel square lie about 17
                    // from its centre.
                    if (std::hypot(scene.centres[i].x - p.x, scene.centres[i].y - p.y) <
                            scene.radii[i] + 20 &&
                        convexOverlap(disc, scene.shapes[i])) {
                        free[r * cols_ + c] = false;
                    }
                }
            }
        }
        distance_.assign(free.size(), kUnreached);
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        // The search runs outwards from the lot, so one pass gives the distance for each reachable
        // cell.
        const int start = index(goal);
        if (start < 0) {
            return;
        }
        distance_[start] = 0;
        open.push({0, start});
        while (!open.empty()) {
            const auto [d, at] = open.top();
            open.pop();
            // A cell is pushed again when a shorter way turns up; the older, longer entries are
            // dropped here.
            if (d > distance_[at]) {
                continue;
            }
            const int r = at / cols_, c = at % cols_;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr, nc = c + dc;
                    if ((dr == 0 && dc == 0) || nr < 0 || nc < 0 || nr >= rows_ || nc >= cols_ ||
                        !free[nr * cols_ + nc]) {
                        continue;
                    }
                    // A straight step costs 8 and a diagonal one about 11.3.
                    const double nd = d + kCell * std::hypot(dr, dc);
                    if (nd < distance_[nr * cols_ + nc]) {
                        distance_[nr * cols_ + nc] = nd;
                        open.push({nd, nr * cols_ + nc});
                    }
                }
            }
        }
    }

    // Cells that are cut off get a large finite value, so such states go to the back of the queue
    // instead of being thrown away.
    double at(double x, double y) const {
        const int i = index({x, y});
        return i < 0 || distance_[i] == kUnreached ? 1e6 : distance_[i];
    }

private:
    static constexpr double kUnreached = 1e9;
    int index(Vec p) const {
        const int c = static_cast<int>((p.x - origin_.x) / kCell);
        const int r = static_cast<int>((p.y - origin_.y) / kCell);
        return (c < 0 || r < 0 || c >= cols_ || r >= rows_) ? -1 : r * cols_ + c;
    }
    int cols_ = 0, rows_ = 0;
    Vec origin_;
    std::vector<double> distance_;
};

// States within about 6 pixels and 6 degrees share a key, which keeps the search finite. There are
// 60 rotation steps, so the factor 64 leaves them room.
long long key(double x, double y, double rot) {
    const long long bx = std::lround(x / 6), by = std::lround(y / 6);
    // Adding 360 brings negative angles into range, -90 becoming 270, and % 60 joins the ends: 358
    // rounds to step 60, which is step 0.
    long long br = std::lround(std::fmod(std::fmod(rot, 360) + 360, 360) / 6) % 60;
    return (bx * 100003 + by) * 64 + br;
}

}  // namespace

PlanResult planParking(const std::vector<Placement>& obstacles, const Placement& car,
                       const Placement& lot, Vec areaMin, Vec areaMax) {
    Scene scene{obstacles, {},        {},
                {},        *car.type, placedOutline(*lot.type, lot.cx, lot.cy, lot.rot),
                areaMin,   areaMax};
    for (const Placement& o : obstacles) {
        scene.shapes.push_back(placedOutline(*o.type, o.cx, o.cy, o.rot));
        scene.centres.push_back({o.cx, o.cy});
        scene.radii.push_back(std::hypot(o.type->width, o.type->height) / 2);
    }
    PlanResult result;
    // The car starts with room to spare all round, not merely untouched.
    const Polygon roomy = grown(placedOutline(*car.type, car.cx, car.cy, car.rot), kStartRoom);
    // blocked covers the area's border as well; the grown outline is tested against obstacles
    // only.
    result.startClear = !scene.blocked(car.cx, car.cy, car.rot);
    for (const Polygon& shape : scene.shapes) {
        result.startClear = result.startClear && !convexOverlap(roomy, shape);
    }
    if (!result.startClear) {
        return result;
    }
    const DistanceField field(scene, {lot.cx, lot.cy});
    // The straight line takes over where the grid's value, measured between cells, comes out
    // smaller.
    auto heuristic = [&](double x, double y) {
        return std::max(field.at(x, y), std::hypot(x - lot.cx, y - lot.cy));
    };
    std::priority_queue<State, std::vector<State>, Later> open;
    std::unordered_set<long long> seen;
    open.push({car.cx, car.cy, double(car.rot), 0, heuristic(car.cx, car.cy), false});
    seen.insert(key(car.cx, car.cy, car.rot));
    constexpr double kDegrees = 3.14159265358979323846 / 180.0;
    while (!open.empty() && result.expanded < kMaxExpanded) {
        const State s = open.top();
        open.pop();
        ++result.expanded;
        if (scene.parked(s.x, s.y, s.rot)) {
            result.parked = true;
            result.length = s.cost;
            result.reverses = s.reversed;
            return result;
        }
        for (const double speed : {-kStep, kStep}) {  // negative speed drives front first
            for (const double steer : {-1.0, 0.0, 1.0}) {
                double x = s.x, y = s.y, rot = s.rot;
                bool hit = false;
                for (int i = 0; i < kStepsPerMove && !hit; ++i) {
                    x += speed * std::cos(rot * kDegrees);
                    y += speed * std::sin(rot * kDegrees);
                    // The turn follows the signed speed, so the same steering turns the car the
                    // other way in reverse. A full move at full lock turns it by about 9.1
                    // degrees.
                    rot += speed * (-kMaxTurnPerPixel * steer);
                    // Testing every second step saves time and still includes the last one, so a
                    // state is never queued on an obstacle.
                    hit = (i % 2 == 1) && scene.blocked(x, y, rot);
                }
                // A blocked move is dropped before its key is stored, so it does not close that
                // key to other moves.
                if (hit || !seen.insert(key(x, y, rot)).second) {
                    continue;
                }
                const bool reversing = speed > 0;
                // A move costs 12 forwards and 18 backwards, so reversing is chosen where it pays.
                // The length in the result is this cost, not plain pixels.
                const double cost = s.cost + kStep * kStepsPerMove * (reversing ? 1.5 : 1.0);
                // The factor 1.2 pulls the search towards the lot and expands fewer states, at the
                // price of a path that may be somewhat longer.
                open.push({x, y, rot, cost, cost + 1.2 * heuristic(x, y), s.reversed || reversing});
            }
        }
    }
    return result;
}

}  // namespace gen
