/*
 * Plays a drive through whole frames of a freshly opened level and measures it on the way.
 * proveDrive feeds the held controls in before each frame, then reads the car and the obstacles to
 * collect gaps, overlaps, changes of direction and frames under overlays. Once the car has parked
 * it runs on until the result is counted, and only then reads stars, crashes and score. heldOf
 * turns a recorded drive into the function that proveDrive asks for controls.
 */
#include "DriveProof.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Sprite.h"
#include "gameplay/LevelView.h"
#include "level/CarModel.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

constexpr int kResultFrames = 600;

// Gap between two convex outlines that do not overlap.
float gapBetween(const PolygonObj& a, const PolygonObj& b) {
    // The shortest gap between separate convex outlines touches a corner of at least one of them,
    // so testing the corners of both against the other's edges is enough.
    float best = std::numeric_limits<float>::max();
    for (const Vector& v : a.points) {
        best = std::min(best, distanceToEdges(b, v.x, v.y));
    }
    for (const Vector& v : b.points) {
        best = std::min(best, distanceToEdges(a, v.x, v.y));
    }
    return best;
}

// Whether the car's outline reaches under a picture drawn above it (an overlay has no outline
// of its own: its whole picture counts).
bool underAnOverlay(const LevelView& level, const LevelObject& car) {
    if (car.polygon.points.empty()) {
        return false;
    }
    // Compares upright boxes; the strict comparisons mean that boxes which merely touch do not
    // count.
    const PolygonObj::Extent c = car.polygon.Bounds();
    for (const LevelObject& o : level.placed()) {
        if (o.defn == nullptr || o.defn->IsOverlay != "Yes" || o.basic.sprite == nullptr) {
            continue;
        }
        const engine::Size size = o.basic.sprite->contentSize();
        const float halfWidth = size.width * 0.5f, halfHeight = size.height * 0.5f;
        if (c.left < o.mapPos.x + halfWidth && o.mapPos.x - halfWidth < c.right &&
            c.bottom < o.mapPos.y + halfHeight && o.mapPos.y - halfHeight < c.top) {
            return true;
        }
    }
    return false;
}

}  // namespace

HeldAt heldOf(const Drive& drive) {
    // The drive is copied into the function, which may therefore outlive the argument. With
    // startFrame 100 and 50 entries, frames 100 to 149 come from the drive and others hold
    // nothing.
    return [drive](int frame) -> HeldControls {
        const int k = frame - drive.startFrame;
        return k >= 0 && k < static_cast<int>(drive.frames.size()) ? drive.frames[k] : 0;
    };
}

DriveProof proveDrive(LevelRun& run, const LevelPlay& play, const HeldAt& held, int frameLimit) {
    DriveProof proof;
    // A level that does not open gives the default proof, which is not parked.
    if (!run.open(play)) {
        return proof;
    }
    const LevelView level = run.view();
    const LevelObject& car = *level.carObject();
    const float pixelsPerUnit = clsMain::GetCurrentScaleHeight();
    proof.clearance = std::numeric_limits<float>::max();
    int lastDirection = 0;
    int frame = run.framesRun();
    int firstDriven = -1;
    for (; frame < frameLimit && !level.parked() && !level.failed(); ++frame) {
        applyHeld(run.face().keys(), held(frame));
        run.frame();
        // Keys are passed on before the game has started, but nothing is measured until then.
        if (!clsMain::GetIsStartedGame()) {
            continue;
        }
        if (firstDriven < 0) {
            // The first started frame itself is not counted: starting in frame 100 and parking in
            // frame 150 makes 50 driven frames.
            firstDriven = frame + 1;
        }
        const int direction = car.speed < 0.f ? -1 : (car.speed > 0.f ? 1 : 0);
        if (direction != 0 && lastDirection != 0 && direction != lastDirection) {
            ++proof.directionChanges;
        }
        // Standing still keeps the last direction, so forwards, a stop and then backwards is one
        // change.
        if (direction != 0) {
            lastDirection = direction;
        }
        const engine::Vec2 at = car.mapPos;
        if (underAnOverlay(level, car)) {
            ++proof.underOverlay;
        }
        for (const LevelObject& o : level.placed()) {
            if (&o == &car || o.isParkingLot || o.isCollidable || o.polygon.points.size() < 2) {
                continue;
            }
            const engine::Size s = o.basic.sprite->contentSize();
            // Skips obstacles more than 300 units beyond half their picture on either axis, so
            // clearance speaks only for those that came nearer.
            if (std::fabs(o.mapPos.x - at.x) > s.width / 2 + 300.f ||
                std::fabs(o.mapPos.y - at.y) > s.height / 2 + 300.f) {
                continue;
            }
            // Overlap has to be ruled out first, because gapBetween holds only for separate
            // outlines.
            if (CarModel::Touches(car.polygon, o.polygon)) {
                // The game's quick near test let the car pass over this obstacle's outline.
                ++proof.overlaps;
                proof.clearance = 0.f;
            } else {
                proof.clearance = std::min(proof.clearance, gapBetween(car.polygon, o.polygon));
            }
        }
    }
    proof.parked = level.parked();
    if (proof.parked) {
        proof.lotRoom = lotRoom(level);
    }
    proof.drivenFrames = firstDriven < 0 ? 0 : frame - firstDriven;
    // The clock is read before the result frames below are run.
    proof.levelTime = level.seconds();
    for (int f = 0; f < kResultFrames && level.parked() && !level.resultCounted(); ++f) {
        run.frame();
    }
    proof.stars = level.stars();
    proof.crashes = level.crashes();
    proof.score = level.scores().total;
    // Gaps were gathered in map units; lotRoom has already been scaled to level pixels by its own
    // function.
    proof.clearance *= pixelsPerUnit;
    return proof;
}
