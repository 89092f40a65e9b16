#pragma once

#include <cstdint>

#include "TimingNoise.h"

// How long a drive is polished and by what it is judged: the share of `tries` replays with
// timing noise of `sigmaSeconds` (the same noisy replays for every candidate) that still earn
// three stars.
struct PolishLimits {
    int evaluations = 0;  // candidates tried at the most
    int tries = 0;
    double sigmaSeconds = 0.0;
    uint32_t seed = 0;
};

struct PolishOutcome {
    Drive drive;
    int before = 0;  // the replays the first drive parked, of limits.tries
    int after = 0;   // and the polished one
};

// The noisy replays of the limits that the drive parks, or -1 when it does not park played
// exactly.
int noisyScore(LevelRun& run, const LevelPlay& play, const Drive& drive,
               const PolishLimits& limits);

// A drive a person can still park when their timing is off: moves each press and release a
// few frames either way, and drops presses, keeping every change that parks more of the noisy
// replays (or as many with fewer keys), for as long as the limits allow. The drive returned
// parks when played exactly; it is the drive given when nothing beat it.
PolishOutcome polishDrive(LevelRun& run, const LevelPlay& play, const Drive& drive,
                          const PolishLimits& limits);
