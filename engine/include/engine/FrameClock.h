#pragma once

namespace engine {

// Turns a real clock into whole fixed game steps for a host that draws whenever the display
// asks: each drawn frame runs as many steps as real time has covered, the part of a step left
// over waits for the next frame, and after a stall at most `maxSteps` run (the rest of the
// stall is dropped, so the game never races to catch up).
class FrameClock {
public:
    explicit FrameClock(double step = 1.0 / 60.0, int maxSteps = 4);

    // Whole steps due at `nowSeconds` (a monotonic clock). The first call after construction or
    // restart() only notes the time and returns 0.
    int stepsUntil(double nowSeconds);
    // The time up to the next call does not count: the app was in the background.
    void restart() { started_ = false; }

    double step() const { return step_; }
    // Real time waiting to make up the next step.
    double carried() const { return carried_; }
    // Real time let go by after stalls, in all.
    double dropped() const { return dropped_; }

private:
    double step_;
    int maxSteps_;
    bool started_ = false;
    double last_ = 0.0;
    double carried_ = 0.0;
    double dropped_ = 0.0;
};

}  // namespace engine
