#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "gameplay/DrivingInput.h"
#include "gameplay/GhostDrive.h"
#include "gameplay/GhostRecorder.h"

// Everything of a running level's own that changes while it is played: the controls, the
// drive, the crashes, the clock, the result as it counts, the ghost's place. The level holds
// it as a private base, so its members keep their names there, and a snapshot of the level
// copies it whole: a member added here is taken back with the rest without anyone listing it.
// What the screen's shape decides, the level's pictures and the scratch of its tests stay in
// the level itself.
struct LevelPlayState {
    std::string shareText;
    bool resultBadgeReady = false;
    bool steerHelpDone = false;
    bool scoreCountDone = false;
    bool scoreCountSkip = false;
    float starRevealTimer = 0.f;
    float starRevealInterval = 0.25f;
    float prevFrameDelta = 0.f;
    float frameDeltaChange = 0.f;
    std::string resultBadgeImage;
    int score1 = 0;
    int score2 = 0;
    int score3 = 0;
    int scoreTotal = 0;
    int starCount = 0;
    int shownScore1 = 0;
    int shownScore2 = 0;
    int shownScore3 = 0;
    int shownScoreTotal = 0;
    bool levelCompleted = false;
    bool onParkingLot = false;
    bool levelFailed = false;
    float levelTime = 0.f;
    int crashObjectIndex = -1;
    std::vector<engine::Vec2> historyCarPos;
    std::vector<float> historyCarAngle;
    std::vector<float> historyMapX;
    std::vector<float> historyMapY;
    bool crashBannerIn = false;
    float crashBannerTimer = 0.f;
    int crashCount = 0;
    bool pedalHelpDone = false;
    bool parkHelpDone = false;
    bool crashing = false;
    int pedalTouchId = -1;
    int steerTouchId = -1;
    bool engineStarted = false;
    int steerWheelAngle = 0;
    float pedalVelocity = 0.f;
    float steerTouchAngle = -1000.f;
    float steerAngle = 0.f;
    bool pedalHeld = false;
    bool steerHeld = false;
    // Where the map stood when the back key paused a running drive; the opening that follows
    // glides there instead of to the car's start offset, so the car stays where it was.
    std::optional<engine::Vec2> pausedMapOffset;
    float startDelayTimer = 0.f;
    bool isPlaying = true;
    float nearMissBeepTimer = 0.f;
    bool openingViewDone = false;
    GhostPose ghostStart;
    size_t ghostFrame = 0;
    // The drive has started once (a second start follows a pause by the back key).
    bool driveBegun = false;
    // Frames of the level's update since it opened, and of the drive since it started.
    uint64_t levelFrames = 0;
    uint64_t driveFrames = 0;
    GhostRecorder ghostRecorder;
    float watchEndTimer = 0.f;
    // Held keys (or a played drive) that move the pedal and the wheel, applied every frame.
    DrivingInput drivingInput;
};
