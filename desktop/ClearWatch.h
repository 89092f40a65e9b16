#pragma once

#include <cstdint>
#include <string>

// Watches a played drive for frames in which the HUD bar or a control hides the car, or, while
// the opening shows the lot, the lot. Sampled once a frame after the frame's update.
class ClearWatch {
public:
    void sample(uint64_t frame);
    // One line for the run's report; "" when no level ran.
    std::string describe() const;

private:
    bool sawLevel_ = false;
    uint64_t hiddenFrames_ = 0;
    uint64_t firstHidden_ = 0;
    std::string firstWhat_;
};
