#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "DriveProof.h"

// A drive as the frames, counted from its first frame, at which each control (forward, back,
// left, right) is pressed and let go, in turn: presses at even places, releases at odd ones.
struct KeyChanges {
    int startFrame = 0;
    std::array<std::vector<int>, 4> frames;
};
KeyChanges keyChangesOf(const Drive& drive);
// The drive those changes make; a change before the first frame starts it earlier.
Drive driveOf(const KeyChanges& changes);

// A drive as a person would play it: every press and release of a control lands a little early
// or late, by Gaussian noise of `sigmaSeconds` rounded to whole frames. One control's presses
// and releases keep their order, a frame apart at least (a finger does not lift before it
// lands); the order between different controls is what the noise changes.
Drive jitteredDrive(const Drive& drive, double sigmaSeconds, std::mt19937& random);

// The key events of a drive: the presses and releases of all controls.
int keyEventCount(const Drive& drive);

// How a drive played from the opening of a fresh level ended, and where the car stood then
// against the lot: its centre along and across the lot's long axis and its heading off that
// axis, in level pixels and degrees.
struct ReplayEnding {
    enum Kind { ThreeStars, FewerStars, Crashed, StoppedOutside, StillMoving, NoLevel };
    Kind kind = NoLevel;
    float along = 0.f, across = 0.f, askew = 0.f;
    float levelTime = 0.f;
};
// Quicker than a whole proof: it stops at the first crash, at the stars, or once the car stands
// still after the last key.
ReplayEnding replayEnding(LevelRun& run, const LevelPlay& play, const Drive& drive);

// Whether the drive parks with three stars and no crash.
bool earnsThreeStars(LevelRun& run, const LevelPlay& play, const Drive& drive);

// How many of `tries` jittered replays of the drive park with three stars and no crash, each
// from the opening of a fresh level. The same seed gives the same replays.
int threeStarReplays(LevelRun& run, const LevelPlay& play, const Drive& drive, double sigmaSeconds,
                     int tries, uint32_t seed);

// The share (0 to 1) of `tries` jittered replays of the drive that park with three stars and
// no crash, each from the opening of a fresh level. The same seed gives the same share.
float threeStarShare(LevelRun& run, const LevelPlay& play, const Drive& drive, double sigmaSeconds,
                     int tries, uint32_t seed);
