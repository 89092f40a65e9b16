#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

class GamePlay;

// What a host may read of the running level, and nothing it could change: whether it takes
// driving input, how the run stands, and where the car and the lot are shown.
class LevelView {
public:
    // A picture of the level in scene coordinates (design units, y up).
    struct Shown {
        engine::Rect box;
        bool visible = false;
    };
    struct Scores {
        int total = 0;
        int parking = 0;
        int time = 0;
        int lives = 0;
    };

    // The running level, or nullopt outside one.
    static std::optional<LevelView> Running();

    int world() const;
    std::string driveIn() const;
    int level() const;
    // The drive is on: the opening is over and no panel holds the car.
    bool playing() const;
    bool parked() const;
    // Why the level file could not be opened; "" when the level loaded.
    std::string loadError() const;
    float seconds() const;
    int crashes() const;
    Scores scores() const;
    int stars() const;
    // nullopt when the level did not load or has no car (lot).
    std::optional<Shown> car() const;
    std::optional<Shown> lot() const;
    // The opening still shows the lot, before the camera glides to the car.
    bool showingLot() const;
    // The car's outline (the lot's picture) lies where neither the HUD bar nor a control
    // hides it; false when the level did not load.
    bool carClear() const;
    bool lotClear() const;

private:
    explicit LevelView(const GamePlay& level) : level_(&level) {}
    const GamePlay* level_;
};
