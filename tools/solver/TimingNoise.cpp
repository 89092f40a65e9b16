/*
 * Replays a drive with small random errors in its key timing and judges how each replay ends. The
 * per-frame key masks become press and release frames, these are shifted, and the result is turned
 * back into masks. A replay feeds the masks to a freshly opened level frame by frame until an
 * ending is decided. The counts and shares rest on that one replay, so a single LevelRun serves
 * them all in turn.
 */
#include "TimingNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "StopRequest.h"
#include "engine/Sprite.h"
#include "gameplay/LevelView.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

// A control's place here is its index in KeyChanges::frames, so both conversions must walk this
// same order.
constexpr HeldControls kControls[] = {kForward, kBack, kLeft, kRight};
constexpr int kStarFrames = 60;
constexpr int kStillFrames = 30;

// A standard normal number by Box and Muller from the generator's own output, which the
// standard fixes bit for bit; so the same seed gives the same drives from every library.
double standardNormal(std::mt19937& random) {
    // Adding 1 keeps u1 above 0, where the logarithm would be infinite.
    const double u1 = (static_cast<double>(random()) + 1.0) / 4294967296.0;
    const double u2 = static_cast<double>(random()) / 4294967296.0;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

}  // namespace

KeyChanges keyChangesOf(const Drive& drive) {
    KeyChanges changes;
    changes.startFrame = drive.startFrame;
    const int count = static_cast<int>(drive.frames.size());
    for (size_t c = 0; c < std::size(kControls); ++c) {
        bool held = false;
        // The step past the last frame counts as nothing held, so a key held to the end still gets
        // its release and the list stays in pairs: held on both of two frames gives 0 and 2.
        for (int k = 0; k <= count; ++k) {
            const bool now = k < count && (drive.frames[k] & kControls[c]) != 0;
            if (now != held) {
                changes.frames[c].push_back(k);
                held = now;
            }
        }
    }
    return changes;
}

Drive driveOf(const KeyChanges& changes) {
    // Starting at 0, this can only go down, so idle frames before a late first press are kept.
    // With a press at -3 and a start frame of 100, the drive starts at 97.
    int first = 0;
    int length = 0;
    for (const std::vector<int>& frames : changes.frames) {
        if (!frames.empty()) {
            first = std::min(first, frames.front());
            length = std::max(length, frames.back());
        }
    }
    Drive drive;
    drive.startFrame = changes.startFrame + first;
    drive.frames.assign(static_cast<size_t>(length - first), 0);
    for (size_t c = 0; c < std::size(kControls); ++c) {
        const std::vector<int>& frames = changes.frames[c];
        for (size_t i = 0; i + 1 < frames.size(); i += 2) {
            for (int k = frames[i]; k < frames[i + 1]; ++k) {
                drive.frames[static_cast<size_t>(k - first)] |= kControls[c];
            }
        }
    }
    return drive;
}

int keyEventCount(const Drive& drive) {
    int events = 0;
    for (const std::vector<int>& frames : keyChangesOf(drive).frames) {
        events += static_cast<int>(frames.size());
    }
    return events;
}

Drive jitteredDrive(const Drive& drive, double sigmaSeconds, std::mt19937& random) {
    KeyChanges changes = keyChangesOf(drive);
    for (std::vector<int>& frames : changes.frames) {
        // Keeps the shifted drive's start frame from falling below 0.
        int earliest = -drive.startFrame;
        for (int& frame : frames) {
            const double shift = std::round(standardNormal(random) * sigmaSeconds * 60.0);
            // A press at 10 and a release at 12, shifted by +5 and -1, land on 15 and 16, as 11
            // would come before the press.
            frame = std::max(earliest, frame + static_cast<int>(shift));
            earliest = frame + 1;
        }
    }
    return driveOf(changes);
}

namespace {

void placeAgainstLot(const LevelView& level, ReplayEnding& ending) {
    const LevelObject& car = *level.carObject();
    const LevelObject& lot = *level.lotObject();
    const float unit = clsMain::GetCurrentScaleHeight();
    const float a = lot.basic.sprite->rotation() * static_cast<float>(std::numbers::pi / 180.0);
    const float ux = std::cos(a), uy = -std::sin(a);
    const float dx = car.mapPos.x - lot.mapPos.x, dy = car.mapPos.y - lot.mapPos.y;
    // The offset is projected on the lot's axis (ux, uy) and on its perpendicular (-uy, ux).
    ending.along = (dx * ux + dy * uy) * unit;
    ending.across = (-dx * uy + dy * ux) * unit;
    // A car facing either way along the lot counts as straight, so the angle is folded into -90 to
    // 90: 170 becomes -10.
    float askew = std::fmod(car.basic.sprite->rotation() - lot.basic.sprite->rotation(), 180.f);
    if (askew > 90.f) {
        askew -= 180.f;
    } else if (askew < -90.f) {
        askew += 180.f;
    }
    ending.askew = askew;
    ending.levelTime = level.seconds();
}

}  // namespace

ReplayEnding replayEnding(LevelRun& run, const LevelPlay& play, const Drive& drive) {
    ReplayEnding ending;
    if (!run.open(play)) {
        return ending;
    }
    const LevelView level = run.view();
    const LevelObject& car = *level.carObject();
    const HeldAt held = heldOf(drive);
    const int lastKey = drive.startFrame + static_cast<int>(drive.frames.size());
    int stillFrames = 0;
    ending.kind = ReplayEnding::StillMoving;
    // A car that has not parked, crashed or come to rest within kSettleFrames of the last key
    // leaves the loop as StillMoving.
    for (int frame = run.framesRun(); frame < lastKey + kSettleFrames; ++frame) {
        applyHeld(run.face().keys(), held(frame));
        run.frame();
        if (level.crashes() > 0 || level.failed()) {
            ending.kind = ReplayEnding::Crashed;
            break;
        }
        if (level.parked()) {
            // The stars are the game's own, given on the result panel's first frame.
            for (int f = 0; f < kStarFrames && level.scores().parking == 0; ++f) {
                run.frame();
            }
            ending.kind = level.stars() == 3 && level.crashes() == 0 ? ReplayEnding::ThreeStars
                                                                     : ReplayEnding::FewerStars;
            break;
        }
        // Once every key is let go and the pedal is back at rest, a car that stands still
        // stays where it is.
        stillFrames = frame > lastKey && car.speed == 0.f ? stillFrames + 1 : 0;
        if (stillFrames >= kStillFrames) {
            ending.kind = ReplayEnding::StoppedOutside;
            break;
        }
    }
    placeAgainstLot(level, ending);
    return ending;
}

bool earnsThreeStars(LevelRun& run, const LevelPlay& play, const Drive& drive) {
    return replayEnding(run, play, drive).kind == ReplayEnding::ThreeStars;
}

int threeStarReplays(LevelRun& run, const LevelPlay& play, const Drive& drive, double sigmaSeconds,
                     int tries, uint32_t seed) {
    std::mt19937 random(seed);
    int parked = 0;
    // A stop leaves the count short of `tries`, so callers check stopAsked() before using it.
    for (int t = 0; t < tries && stopAsked() == 0; ++t) {
        if (earnsThreeStars(run, play, jitteredDrive(drive, sigmaSeconds, random))) {
            ++parked;
        }
    }
    return parked;
}

float threeStarShare(LevelRun& run, const LevelPlay& play, const Drive& drive, double sigmaSeconds,
                     int tries, uint32_t seed) {
    // No tries give a share of 0 instead of a division by zero.
    return tries <= 0
               ? 0.f
               : static_cast<float>(threeStarReplays(run, play, drive, sigmaSeconds, tries, seed)) /
                     static_cast<float>(tries);
}
