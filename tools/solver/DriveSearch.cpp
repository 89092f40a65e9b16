/*
 * Searches for a drive that parks the car by running the game itself from saved moments.
 * searchDrive keeps a queue of reached states, takes the most promising, restores it, tries
 * letting the car roll into the lot, and then tries each move for a fixed number of frames.
 * DistanceField supplies the way still to go for the estimate, Margin rejects moves that pass too
 * close to obstacles, and stateKey drops states much like one already reached. The run is one
 * shared, changing simulation, so a moment must be restored before each trial and the car read
 * before the next restore. applyHeld, distanceToEdges and lotRoom also serve the proof of a
 * finished drive.
 */
#include "DriveSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <queue>
#include <unordered_set>

#include "StopRequest.h"
#include "engine/Sprite.h"
#include "gameplay/LevelView.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

// Sets the four controls each time, so one that is missing from the mask is released.
void applyHeld(DrivingInput& input, HeldControls held) {
    using Control = DrivingInput::Control;
    input.Set(Control::Forward, (held & kForward) != 0);
    input.Set(Control::Back, (held & kBack) != 0);
    input.Set(Control::Left, (held & kLeft) != 0);
    input.Set(Control::Right, (held & kRight) != 0);
}

// Distance to the outline, not to the area: a point inside also gets a positive value. An outline
// without points gives the largest float.
float distanceToEdges(const PolygonObj& p, float x, float y) {
    const size_t n = p.points.size();
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < n; ++i) {
        const Vector& a = p.points[i];
        const Vector& b = p.points[(i + 1) % n];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len2 = ex * ex + ey * ey;
        // Finds how far along the edge the nearest point lies, with an edge of no length treated
        // as a point. For the edge (0,0) to (10,0) and the point (14,3), t is 1.4, clamped to 1,
        // and the distance is 5.
        float t = len2 > 0.f ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0.f;
        t = std::clamp(t, 0.f, 1.f);
        best = std::min(best, std::hypot(a.x + ex * t - x, a.y + ey * t - y));
    }
    return best;
}

// Smallest distance from a corner of the car to the lot's outline, in level pixels. The distance
// has no sign, so it means room inside the lot only once the car is known to be parked; the
// callers check that first.
float lotRoom(const LevelView& level) {
    const PolygonObj& lot = level.lotObject()->polygon;
    float room = std::numeric_limits<float>::max();
    for (const Vector& v : level.carObject()->polygon.points) {
        room = std::min(room, distanceToEdges(lot, v.x, v.y));
    }
    return room * clsMain::GetCurrentScaleHeight();
}

namespace {

// Three pedal states times three wheel states; opposite controls are not held together. The order
// matters slightly: when two moves end in the same stateKey, the earlier one is kept.
constexpr HeldControls kMoves[] = {kForward, kForward | kLeft, kForward | kRight, 0, kLeft, kRight,
                                   kBack,    kBack | kLeft,    kBack | kRight};
// Faster than the car ever goes, in map units a frame: keeps the time estimate hopeful.
constexpr float kTopSpeed = 3.2f;
// Frames the car may take to come to rest after the controls are let go.
constexpr int kRollLimit = 60;
constexpr float kLineUpReach = 160.f;  // map units from the lot where lining up starts to count
constexpr float kAskewFrames = 0.3f;   // estimated frames per degree askew at the lot
constexpr float kAsideFrames = 0.2f;   // and per map unit off its long axis

// The point must not lie to the right of an edge, so the outline has to run anticlockwise with y
// pointing up. For the edge (0,0) to (10,0), the point (5,2) gives 20 and passes. A point on an
// edge counts as inside; fewer than three points contain nothing.
bool insideConvex(const PolygonObj& p, float x, float y) {
    const size_t n = p.points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector& a = p.points[i];
        const Vector& b = p.points[(i + 1) % n];
        if (((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) < 0.f) {
            return false;
        }
    }
    return n >= 3;
}

float distanceToPolygon(const PolygonObj& p, float x, float y) {
    return insideConvex(p, x, y) ? 0.f : distanceToEdges(p, x, y);
}

// Path lengths to the lot over a grid of the places a disc a little narrower than the car
// can stand on.
class DistanceField {
public:
    static constexpr float kCell = 8.f;

    // Cells closer than `hard` to an obstacle are closed; those closer than `soft` cost more,
    // which leads the way down the middle of lanes, where the car can turn.
    // With `ends` set, the lot's long sides are closed so the way in runs along the lot, as
    // the car must stand when it parks.
    DistanceField(const LevelView& level, float hard, float soft, bool ends) {
        // The scan around each obstacle reaches only this far, which takes for granted that hard
        // is not larger than soft.
        const float carRadius = soft;
        const LevelObject& car = *level.carObject();
        const LevelObject& lot = *level.lotObject();
        std::vector<const PolygonObj*> obstacles;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const LevelObject& o : level.placed()) {
            // Margin and proveDrive pick their obstacles by the same flags; the three choices must
            // stay in step, or the search plans around other things than the proof measures.
            if (&o == &car || o.isParkingLot || o.isCollidable || o.polygon.points.empty()) {
                continue;
            }
            obstacles.push_back(&o.polygon);
            for (const Vector& v : o.polygon.points) {
                minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            }
        }
        // Guarantees that the car and the lot lie well within the grid, even without obstacles, so
        // the goal cell below is a valid index.
        for (const engine::Vec2 p : {car.mapPos, lot.mapPos}) {
            minX = std::min(minX, p.x - 100), maxX = std::max(maxX, p.x + 100);
            minY = std::min(minY, p.y - 100), maxY = std::max(maxY, p.y + 100);
        }
        originX_ = minX, originY_ = minY;
        // The extra cell covers the remainder: a span of 200 gives 26 columns.
        cols_ = static_cast<int>((maxX - minX) / kCell) + 1;
        rows_ = static_cast<int>((maxY - minY) / kCell) + 1;
        std::vector<bool> free(static_cast<size_t>(cols_ * rows_), true);
        std::vector<bool> tight(static_cast<size_t>(cols_ * rows_), false);
        for (const PolygonObj* p : obstacles) {
            float lx = 1e9f, ly = 1e9f, hx = -1e9f, hy = -1e9f;
            for (const Vector& v : p->points) {
                lx = std::min(lx, v.x), hx = std::max(hx, v.x);
                ly = std::min(ly, v.y), hy = std::max(hy, v.y);
            }
            // One cell more on each side makes up for rounding, and the clamp keeps the indices
            // inside the grid.
            const int c0 = std::max(0, column(lx - carRadius) - 1);
            const int c1 = std::min(cols_ - 1, column(hx + carRadius) + 1);
            const int r0 = std::max(0, row(ly - carRadius) - 1);
            const int r1 = std::min(rows_ - 1, row(hy + carRadius) + 1);
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    if (!free[index(c, r)]) {
                        continue;
                    }
                    const float d = distanceToPolygon(*p, centreX(c), centreY(r));
                    // Closing wins over marking as tight, whichever obstacle comes first, since
                    // the search below looks at free before it looks at tight.
                    if (d < hard) {
                        free[index(c, r)] = false;
                    } else if (d < soft) {
                        tight[index(c, r)] = true;
                    }
                }
            }
        }
        if (ends) {
            const engine::Size size = lot.basic.sprite->contentSize();
            const float a = lot.basic.sprite->rotation() * 0.017453292f;
            // Unit vector along the lot's width. The minus sign makes a positive rotation turn it
            // towards negative y: at 90 degrees it is (0,-1).
            const float ux = std::cos(a), uy = -std::sin(a);
            for (int r = 0; r < rows_; ++r) {
                for (int c = 0; c < cols_; ++c) {
                    const float dx = centreX(c) - lot.mapPos.x, dy = centreY(r) - lot.mapPos.y;
                    // The offset from the lot's centre, split into its parts along and across the
                    // lot.
                    const float along = std::fabs(dx * ux + dy * uy);
                    const float across = std::fabs(-dx * uy + dy * ux);
                    // Closes a strip along each long side. For a lot 60 high it runs from 26 to 46
                    // units off the axis; those 20 units are wider than a diagonal step of about
                    // 11.3, so no step jumps across it.
                    if (along <= size.width / 2 && across >= size.height / 2 - 4.f &&
                        across <= size.height / 2 + 2.f * kCell) {
                        free[index(c, r)] = false;
                    }
                }
            }
        }
        distance_.assign(free.size(), kUnreached);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        // Dijkstra's search runs outwards from the lot, so a single pass gives the cost from each
        // reachable cell. The goal is entered without asking whether its own cell is free.
        const int goal = index(column(lot.mapPos.x), row(lot.mapPos.y));
        distance_[goal] = 0.f;
        open.push({0.f, goal});
        while (!open.empty()) {
            const auto [d, at] = open.top();
            open.pop();
            // The queue cannot lower an entry in place, so a cell may be in it more than once; the
            // outdated, dearer entries are skipped here.
            if (d > distance_[at]) {
                continue;
            }
            const int r = at / cols_, c = at % cols_;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr, nc = c + dc;
                    if ((dr == 0 && dc == 0) || nr < 0 || nc < 0 || nr >= rows_ || nc >= cols_ ||
                        !free[index(nc, nr)]) {
                        continue;
                    }
                    const float step = kCell * ((dr != 0 && dc != 0) ? 1.41421356f : 1.f);
                    // A straight step costs 8, or 14.4 into a tight cell. The result is thus a
                    // weighted cost, equal to a length only where there is space.
                    const float nd = d + step * (tight[index(nc, nr)] ? kTightCost : 1.f);
                    if (nd < distance_[index(nc, nr)]) {
                        distance_[index(nc, nr)] = nd;
                        open.push({nd, index(nc, nr)});
                    }
                }
            }
        }
    }

    bool reaches(engine::Vec2 p) const { return at(p.x, p.y) < kUnreached; }

    // Gives the value of the cell the point falls in. Points off the grid and cells with no way to
    // the lot both yield kUnreached.
    float at(float x, float y) const {
        const int c = column(x), r = row(y);
        if (c < 0 || r < 0 || c >= cols_ || r >= rows_) {
            return kUnreached;
        }
        return distance_[index(c, r)];
    }

private:
    static constexpr float kUnreached = 1e6f;
    static constexpr float kTightCost = 1.8f;
    int column(float x) const { return static_cast<int>(std::floor((x - originX_) / kCell)); }
    int row(float y) const { return static_cast<int>(std::floor((y - originY_) / kCell)); }
    float centreX(int c) const { return originX_ + (c + 0.5f) * kCell; }
    float centreY(int r) const { return originY_ + (r + 0.5f) * kCell; }
    int index(int c, int r) const { return r * cols_ + c; }

    float originX_ = 0.f, originY_ = 0.f;
    int cols_ = 0, rows_ = 0;
    std::vector<float> distance_;
};

// The obstacles near enough to matter, for keeping a margin that the game's test does not ask.
class Margin {
public:
    // Keeps pointers to the level's outlines and copies of their positions. It is built once per
    // search, so the obstacles must stay where they are and outlive it.
    explicit Margin(const LevelView& level) {
        const LevelObject* car = level.carObject();
        for (const LevelObject& o : level.placed()) {
            if (&o == car || o.isParkingLot || o.isCollidable || o.polygon.points.size() < 2) {
                continue;
            }
            const engine::Size s = o.basic.sprite->contentSize();
            // Half the picture's diagonal is the radius of a circle that covers it at any
            // rotation.
            shapes_.push_back({&o.polygon, o.mapPos, std::hypot(s.width, s.height) / 2});
        }
    }

    // True when the car's outline comes closer than `room` to an obstacle's.
    bool tooClose(const LevelObject& car, float reach, float room) const {
        for (const Shape& shape : shapes_) {
            // Cheap test first: when the centres are further apart than both circles plus the
            // room, the outlines cannot be too close.
            if (std::hypot(shape.centre.x - car.mapPos.x, shape.centre.y - car.mapPos.y) >
                shape.radius + reach + room) {
                continue;
            }
            // Corners are tested both ways, because an obstacle's corner can press against the
            // car's side while the car's own corners are far off. A corner inside the other
            // outline has distance 0. With a room of 0 nothing is too close.
            for (const Vector& v : car.polygon.points) {
                if (distanceToPolygon(*shape.polygon, v.x, v.y) < room) {
                    return true;
                }
            }
            for (const Vector& v : shape.polygon->points) {
                if (distanceToPolygon(car.polygon, v.x, v.y) < room) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    struct Shape {
        const PolygonObj* polygon;
        engine::Vec2 centre;
        float radius;
    };
    std::vector<Shape> shapes_;
};

// A reached state: the saved simulation, the frames used so far, and the move that led here from
// its parent. The parent is an index into the node list, -1 for the start.
struct Node {
    LevelRun::Moment moment;
    int frames;
    int parent;
    HeldControls held;
};

struct Open {
    float priority;
    int node;
    bool operator>(const Open& o) const {
        // Equal priorities go to the older node, which keeps the order of the search the same from
        // run to run.
        return priority != o.priority ? priority > o.priority : node > o.node;
    }
};

bool crashed(const LevelView& level) {
    return level.crashing() || level.crashes() > 0 || level.failed();
}

bool parkedWithRoom(const LevelView& level, float room) {
    return lotRoom(level) >= room;
}

// Lets every control go and waits for the car to stand still: the frames it took when the car
// then stands parked, or -1.
int rollIntoLot(LevelRun& run, float room) {
    // Leaves the simulation where the roll ended, so the caller has to restore it before trying
    // anything else.
    const LevelView level = run.view();
    applyHeld(run.face().keys(), 0);
    for (int frames = 1; frames <= kRollLimit; ++frames) {
        run.driveFrame();
        if (level.parked()) {
            // Parking settles the matter at once: too little room is a failure, not a reason to
            // keep rolling.
            return parkedWithRoom(level, room) ? frames : -1;
        }
        if (crashed(level)) {
            return -1;
        }
        const LevelObject& car = *level.carObject();
        // Standing still with the pedal released means the car will go no further, so the rest of
        // the limit need not be played.
        if (car.speed == 0.f && !level.pedalHeld()) {
            return -1;
        }
    }
    return -1;
}

// Packs the rounded state into one number, so that nearly equal states share a key. Each part must
// stay below the factor it is packed with: cell indices from -4096 to 4095, pedal 0 to 7, wheel 0
// to 15. Speed is not part of the key.
long long stateKey(const LevelView& level, float cell, float turnBin) {
    const LevelObject& car = *level.carObject();
    const long long x = static_cast<long long>(std::floor(car.mapPos.x / cell));
    const long long y = static_cast<long long>(std::floor(car.mapPos.y / cell));
    float rot = std::fmod(car.basic.sprite->rotation(), 360.f);
    // fmod keeps the sign, so -30 becomes 330 here; with a turnBin of 10 that is bin 33.
    if (rot < 0.f) {
        rot += 360.f;
    }
    const long long r = static_cast<long long>(rot / turnBin) % 360;
    // A share from -1 to 1 becomes 0 to 4, in steps of half the pedal.
    const long long pedal = std::lround(level.pedalShare() * 2.f) + 2;
    const long long wheel = std::lround(level.wheelDegrees() / 270.f) + 5;
    return ((((x + 4096) * 8192 + (y + 4096)) * 360 + r) * 8 + pedal) * 16 + wheel;
}

}  // namespace

// Starts from the state the run is in. When the search ends without success, found stays false and
// expanded still tells how many states were tried.
SearchOutcome searchDrive(LevelRun& run, int startFrame, const SearchLimits& limits) {
    SearchOutcome outcome;
    const LevelView level = run.view();
    const LevelObject& car = *level.carObject();
    const LevelObject& lot = *level.lotObject();
    const engine::Size carSize = car.basic.sprite->contentSize();
    DistanceField field(level, carSize.height * 0.4f, carSize.width * 0.5f, true);
    // Closing the lot's long sides can cut the car off altogether; the field is then built again
    // with them open.
    if (!field.reaches(car.mapPos)) {
        field = DistanceField(level, carSize.height * 0.4f, carSize.width * 0.5f, false);
    }
    const float lotAxis = lot.basic.sprite->rotation();
    const Margin margin(level);
    const float carReach = std::hypot(carSize.width, carSize.height) / 2;
    const engine::Size lotSize = lot.basic.sprite->contentSize();
    const float nearLot = std::hypot(lotSize.width, lotSize.height) * 0.5f;
    // Half the difference in height is the room on each side of a centred car, and lotShare is the
    // part of it demanded. A lot of 80, a car of 50 and a share of 0.5 ask for 7.5 map units,
    // scaled to level pixels as lotRoom returns them, but at least kLotRoom.
    const float lotRoomWanted =
        std::max(kLotRoom, limits.lotShare * (lotSize.height - carSize.height) * 0.5f *
                               clsMain::GetCurrentScaleHeight());

    std::vector<Node> nodes;
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    std::unordered_set<long long> seen;
    // Frames so far plus the hopeful frames to go; close to the lot, standing askew to it
    // counts too, since the car must line up with the bay to fit in.
    const float axisX = std::cos(lotAxis * 0.017453292f);
    const float axisY = -std::sin(lotAxis * 0.017453292f);
    // Reads the live car, so it must be called while the run stands in the state being rated.
    auto estimate = [&](int frames) {
        const float dx = car.mapPos.x - lot.mapPos.x, dy = car.mapPos.y - lot.mapPos.y;
        // Within the lot's own cell the field is 0; the straight distance still tells nearer from
        // farther there.
        const float toGo = std::max(field.at(car.mapPos.x, car.mapPos.y), std::hypot(dx, dy));
        float askew = std::fmod(std::fabs(car.basic.sprite->rotation() - lotAxis), 180.f);
        // Folds the angle to 0 to 90 degrees, so a car facing the other way counts as straight: a
        // difference of 170 becomes 10.
        askew = std::min(askew, 180.f - askew);
        const float aside = std::fabs(dx * axisY - dy * axisX);  // off the lot's long axis
        // Grows from 0 at 160 units to 1 at the centre. With 80 to go, 20 degrees askew and 10
        // units aside, the estimate is 25 frames for the way plus 0.5 * (6 + 2) = 4, so 29 times
        // the weight.
        const float closeness = std::max(0.f, 1.f - toGo / kLineUpReach);
        return static_cast<float>(frames) +
               limits.weight *
                   (toGo / kTopSpeed + closeness * (askew * kAskewFrames + aside * kAsideFrames));
    };
    // The controls held frame by frame from the start to a node.
    auto pathTo = [&](int node) {
        std::vector<HeldControls> held;
        // Walks from the node back to the start, whose parent of -1 ends the loop. Entries within
        // a move are alike, so reversing the flat list restores the true order.
        for (int n = node; nodes[n].parent >= 0; n = nodes[n].parent) {
            held.insert(held.end(), static_cast<size_t>(limits.moveFrames), nodes[n].held);
        }
        std::reverse(held.begin(), held.end());
        return held;
    };
    float closest = 1e9f;
    engine::Vec2 closestPos;
    float closestRot = 0.f;
    int lostMoves = 0;
    nodes.push_back({run.save(), 0, -1, 0});
    seen.insert(stateKey(level, limits.cell, limits.turnBin));
    open.push({estimate(0), 0});

    while (!open.empty() && outcome.expanded < limits.maxExpanded && stopAsked() == 0) {
        // Nodes are addressed by index because the list grows inside this loop, and growth would
        // invalidate a reference into it.
        const int at = open.top().node;
        open.pop();
        ++outcome.expanded;
        const int frames = nodes[at].frames;
        run.restore(nodes[at].moment);
        // Close to the lot, letting go is tried before any further move, since a roll may already
        // finish the drive.
        if (std::hypot(car.mapPos.x - lot.mapPos.x, car.mapPos.y - lot.mapPos.y) < nearLot) {
            const float beforeRot = car.basic.sprite->rotation();
            const engine::Vec2 beforePos = car.mapPos;
            const int rolled = rollIntoLot(run, lotRoomWanted);
            if (rolled < 0 && std::getenv("VELMORA_SOLVER_TRACE") != nullptr &&
                std::hypot(car.mapPos.x - lot.mapPos.x, car.mapPos.y - lot.mapPos.y) < 12.f) {
                std::fprintf(stderr,
                             "roll from %.1f,%.1f rot %.1f ends %.1f,%.1f rot %.1f lot %.1f,%.1f "
                             "rot %.1f speed %.2f crash %d\n",
                             beforePos.x, beforePos.y, beforeRot, car.mapPos.x, car.mapPos.y,
                             car.basic.sprite->rotation(), lot.mapPos.x, lot.mapPos.y, lotAxis,
                             car.speed, crashed(level));
            }
            if (rolled >= 0 && frames + rolled <= limits.frameBudget) {
                outcome.found = true;
                // The roll is not recorded: after its last entry a drive holds nothing, which is
                // just what the roll did. Its frames still count against the budget.
                outcome.drive = {startFrame, pathTo(at)};
                return outcome;
            }
        }
        for (const HeldControls move : kMoves) {
            // The roll or the previous move has changed the simulation, so each move starts again
            // from the node's own moment.
            run.restore(nodes[at].moment);
            applyHeld(run.face().keys(), move);
            bool lost = false;
            for (int f = 0; f < limits.moveFrames && !lost; ++f) {
                run.driveFrame();
                // Checked after each frame, so a drive can end inside a move: parking in its third
                // frame has f at 2 and appends three entries.
                if (level.parked() && parkedWithRoom(level, lotRoomWanted) &&
                    frames + f + 1 <= limits.frameBudget) {
                    outcome.found = true;
                    outcome.drive = {startFrame, pathTo(at)};
                    outcome.drive.frames.insert(outcome.drive.frames.end(),
                                                static_cast<size_t>(f) + 1, move);
                    return outcome;
                }
                // Being parked here means too little room or too many frames, so that move is
                // dropped as well. Testing the margin in each frame catches a close pass that the
                // end of the move would not show.
                lost =
                    crashed(level) || level.parked() || margin.tooClose(car, carReach, limits.room);
            }
            if (lost) {
                ++lostMoves;
                continue;
            }
            const int childFrames = frames + limits.moveFrames;
            const float toGo = field.at(car.mapPos.x, car.mapPos.y);
            // Kept for the trace at the end; the search does not use it.
            if (toGo < closest) {
                closest = toGo;
                closestPos = car.mapPos;
                closestRot = car.basic.sprite->rotation();
            }
            // With a budget of 600, 500 frames used and 400 units to go, 500 + 125 is over and the
            // state is dropped. The budget is tested first, so a dropped state does not enter seen
            // and block a quicker arrival.
            if (childFrames + toGo / kTopSpeed > limits.frameBudget ||
                !seen.insert(stateKey(level, limits.cell, limits.turnBin)).second) {
                continue;
            }
            // Saved while the run still stands at the end of the move; the next pass overwrites
            // it.
            nodes.push_back({run.save(), childFrames, at, move});
            open.push({estimate(childFrames), static_cast<int>(nodes.size() - 1)});
        }
    }
    if (std::getenv("VELMORA_SOLVER_TRACE") != nullptr) {
        std::fprintf(stderr,
                     "search: %d expanded, %zu nodes, open %zu, closest %.1f at %.0f,%.0f rot %.0f "
                     "(lot %.0f,%.0f), %d crashes\n",
                     outcome.expanded, nodes.size(), open.size(), closest, closestPos.x,
                     closestPos.y, closestRot, lot.mapPos.x, lot.mapPos.y, lostMoves);
    }
    return outcome;
}
