/*
 * Feeds a frame clock invented timestamps, in seconds, and checks how many fixed steps of 1/60 s
 * it hands back. Each test makes its own clock with a limit of 4 steps a call and gives it a first
 * time, which yields no steps and only sets the point that later calls are measured from.
 */
#include "engine/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kStep = 1.0 / 60.0;

// Calls at a steady rate for `seconds`; the total of the steps they get.
int StepsAtRate(engine::FrameClock& clock, double& now, double rate, double seconds) {
    int total = 0;
    const int calls = static_cast<int>(std::lround(rate * seconds));
    for (int i = 0; i < calls; ++i) {
        now += 1.0 / rate;
        total += clock.stepsUntil(now);
    }
    return total;
}

TEST(FrameClock, RunsOneStepPerSixtiethOfASecondAtAnyRate) {
    for (const double rate : {30.0, 60.0, 90.0, 120.0, 144.0}) {
        engine::FrameClock clock(kStep, 4);
        double now = 1000.0;
        EXPECT_EQ(clock.stepsUntil(now), 0) << "the first call only notes the time";
        const int steps = StepsAtRate(clock, now, rate, 2.0);
        // Two seconds hold 120 steps; a sum of many 1/rate additions can round to just under a
        // step, hence the margin of one.
        EXPECT_NEAR(steps, 120, 1) << rate << " Hz";
        EXPECT_LT(clock.carried(), kStep) << rate << " Hz";
    }
}

TEST(FrameClock, CarriesTheLeftoverToTheNextFrame) {
    engine::FrameClock clock(kStep, 4);
    clock.stepsUntil(0.0);
    EXPECT_EQ(clock.stepsUntil(0.010), 0);
    EXPECT_EQ(clock.stepsUntil(0.020), 1);
    EXPECT_NEAR(clock.carried(), 0.020 - kStep, 1e-9);
    EXPECT_EQ(clock.stepsUntil(2 * kStep + 0.001), 1);
}

TEST(FrameClock, CatchesUpAFewStepsAfterAStallAndDropsTheRest) {
    engine::FrameClock clock(kStep, 4);
    clock.stepsUntil(0.0);
    // Half a second is 30 steps: 4 are run and the other 26, about 0.433 s, are dropped.
    EXPECT_EQ(clock.stepsUntil(0.5), 4);
    EXPECT_NEAR(clock.dropped(), 0.5 - 4 * kStep, 1e-9);
    EXPECT_LT(clock.carried(), kStep);
    EXPECT_EQ(clock.stepsUntil(0.5 + kStep), 1) << "then back to the steady rate";
}

TEST(FrameClock, RestartForgetsTheTimeAway) {
    engine::FrameClock clock(kStep, 4);
    clock.stepsUntil(0.0);
    clock.stepsUntil(0.1);
    clock.restart();
    EXPECT_EQ(clock.stepsUntil(60.0), 0);
    EXPECT_EQ(clock.stepsUntil(60.0 + kStep), 1);
}

TEST(FrameClock, AClockThatStepsBackAddsNothing) {
    engine::FrameClock clock(kStep, 4);
    clock.stepsUntil(10.0);
    EXPECT_EQ(clock.stepsUntil(9.0), 0);
    // 9.0 is the new reference by now; measured from 10.0, this time would still lie in the past.
    EXPECT_EQ(clock.stepsUntil(9.0 + kStep), 1);
}

}  // namespace
