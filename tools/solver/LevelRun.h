#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "gameplay/DrivingInput.h"
#include "gameplay/LevelFace.h"

// One level play: world 1 to 3, level 1 to 20, by day or by night.
struct LevelPlay {
    int world = 1;
    int level = 1;
    bool night = false;

    int index() const { return (world - 1) * 20 + level; }
    std::string name() const;                                     // "2-7-night"
    static bool parse(const std::string& text, LevelPlay& play);  // "2-7", "2-7-day", ...
};

// The game's level scene run in this process without drawing, at the fixed frame step of a
// headless run and an 800 x 480 screen, on the content pack at `contentDir` with a scratch
// progress store. One per process: the game's services are process-wide.
class LevelRun {
public:
    static constexpr float kFrameStep = static_cast<float>(1.0 / 60.0);

    // Starts the game's runtime over the pack, with no first scene; false (with a reason) when
    // the pack or the store cannot be used. stopServices() ends it.
    static bool startServices(const std::string& contentDir, const std::string& dataDir,
                              std::string& error);
    static void stopServices();

    static constexpr int kOpeningFrameLimit = 10;

    // Opens the level as a player would find it after choosing it; false when it cannot run.
    bool open(const LevelPlay& play);
    // The button that dismisses the panel this level opened with ("" when none opened), and
    // the frame before which it is tapped.
    const std::string& offerButton() const { return offerButton_; }
    int offerTapFrame() const { return offerTapFrame_; }
    // One whole frame of the engine: input, the level's frame update and clock, actions. The
    // opening panel, if any, is dismissed by its button before frame offerTapFrame().
    void frame();
    // Frames run since the level was asked for, the frames of its opening included.
    int framesRun() const { return frames_; }
    // Runs frames until the drive has started: framesRun() then, or -1 when it never starts.
    int untilStarted(int limit = 1000);

    // The level at one moment, for searching from it many ways.
    using Moment = LevelSnapshot;
    Moment save() const;
    void restore(const Moment& moment);
    // Only the level's own frame update, for the search (the clock and actions do not steer).
    void driveFrame();

    // The level open (only after open() said yes), and what it shows.
    const LevelFace& face() const { return *level_; }
    LevelView view() const { return level_->view(); }

private:
    std::optional<LevelFace> level_;
    std::string offerButton_;
    int offerTapFrame_ = 0;
    int frames_ = 0;
};
