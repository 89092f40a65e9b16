#include "TimingNoise.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Forward for frames 0-9, left from 5 to 6 (a two-frame tap), forward again 20-29.
Drive SampleDrive() {
    Drive drive;
    drive.startFrame = 30;
    drive.frames.assign(30, 0);
    for (int k = 0; k < 10; ++k) {
        drive.frames[k] |= kForward;
        drive.frames[k + 20] |= kForward;
    }
    drive.frames[5] |= kLeft;
    drive.frames[6] |= kLeft;
    return drive;
}

// The frames, counted from the level's opening, at which `control` is pressed or let go.
std::vector<int> ChangesOf(const Drive& drive, HeldControls control) {
    std::vector<int> changes;
    bool held = false;
    for (size_t k = 0; k <= drive.frames.size(); ++k) {
        const bool now = k < drive.frames.size() && (drive.frames[k] & control) != 0;
        if (now != held) {
            changes.push_back(drive.startFrame + static_cast<int>(k));
            held = now;
        }
    }
    return changes;
}

TEST(TimingNoise, CountsEveryPressAndRelease) {
    EXPECT_EQ(keyEventCount(SampleDrive()), 6);
    EXPECT_EQ(keyEventCount(Drive{}), 0);
}

TEST(TimingNoise, NoNoiseLeavesTheDriveAsItIs) {
    std::mt19937 random(7);
    const Drive drive = SampleDrive();
    const Drive same = jitteredDrive(drive, 0.0, random);
    EXPECT_EQ(ChangesOf(same, kForward), ChangesOf(drive, kForward));
    EXPECT_EQ(ChangesOf(same, kLeft), ChangesOf(drive, kLeft));
}

// However large the noise, each control is still pressed and let go as often as in the drive,
// in the same order, each press held a frame at least, never before the level opens.
TEST(TimingNoise, EachControlKeepsItsPressesInOrder) {
    std::mt19937 random(11);
    const Drive drive = SampleDrive();
    bool moved = false;
    for (int t = 0; t < 200; ++t) {
        const Drive played = jitteredDrive(drive, 0.2, random);
        ASSERT_GE(played.startFrame, 0);
        for (const HeldControls control : {kForward, kLeft}) {
            const std::vector<int> changes = ChangesOf(played, control);
            ASSERT_EQ(changes.size(), ChangesOf(drive, control).size());
            for (size_t i = 1; i < changes.size(); ++i) {
                ASSERT_LT(changes[i - 1], changes[i]);
            }
            moved = moved || changes != ChangesOf(drive, control);
        }
        EXPECT_TRUE(ChangesOf(played, kBack).empty());
    }
    EXPECT_TRUE(moved);
}

TEST(TimingNoise, TheSameSeedGivesTheSameDrives) {
    std::mt19937 a(5), b(5), c(6);
    const Drive drive = SampleDrive();
    const Drive first = jitteredDrive(drive, 0.067, a);
    EXPECT_EQ(first.startFrame, jitteredDrive(drive, 0.067, b).startFrame);
    std::mt19937 again(5);
    EXPECT_EQ(jitteredDrive(drive, 0.067, again).frames, first.frames);
    bool differs = false;
    for (int t = 0; t < 10 && !differs; ++t) {
        const Drive other = jitteredDrive(drive, 0.067, c);
        differs = other.frames != first.frames || other.startFrame != first.startFrame;
    }
    EXPECT_TRUE(differs);
}

}  // namespace
