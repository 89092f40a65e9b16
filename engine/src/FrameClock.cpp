#include "engine/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A display that calls exactly once a step must not see 0.99999 of one and wait a frame.
constexpr double kSlack = 1e-6;

}  // namespace

FrameClock::FrameClock(double step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}

int FrameClock::stepsUntil(double nowSeconds) {
    if (!started_) {
        started_ = true;
        last_ = nowSeconds;
        carried_ = 0.0;
        return 0;
    }
    const double elapsed = nowSeconds - last_;
    last_ = nowSeconds;
    // A clock that stands or steps back adds nothing.
    if (elapsed > 0.0) {
        carried_ += elapsed;
    }
    const double due = std::floor((carried_ + kSlack) / step_);
    if (due > maxSteps_) {
        const double kept = std::fmod(carried_, step_);
        dropped_ += carried_ - kept - maxSteps_ * step_;
        carried_ = kept;
        return maxSteps_;
    }
    carried_ = std::max(0.0, carried_ - due * step_);
    return static_cast<int>(due);
}

}  // namespace engine
