#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

class GamePlay;
class LevelObject;

// What a host may read of the running level, and nothing it could change: whether it takes
// driving input, how the run stands, and where the car and the lot are shown.
class LevelView {
public:
    // A picture of the level in scene coordinates (design units, y up).
    struct Shown {
        engine::Rect box;
        bool visible = false;
    };
    // The car on the map (level units, as the drive moves it), the way its picture points, and
    // how it moves a frame.
    struct Pose {
        engine::Vec2 mapPos;
        float heading = 0.f;
        float speed = 0.f;
        float turnRate = 0.f;
        bool operator==(const Pose&) const = default;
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
    // The level updates its drive: no pause, panel or end holds it (the opening may still run).
    bool live() const;
    bool parked() const;
    // Three crashes ended the drive.
    bool failed() const;
    // The car has hit something and the crash banner runs; the car waits to be put back.
    bool crashing() const;
    // The pedal and the wheel are held by a finger (or a held key).
    bool pedalHeld() const;
    bool wheelHeld() const;
    // Frames of the level's update since it opened, and of the drive since it started.
    uint64_t frames() const;
    uint64_t driveFrames() const;
    // Why the level file could not be opened; "" when the level loaded.
    std::string loadError() const;
    float seconds() const;
    int crashes() const;
    Scores scores() const;
    int stars() const;
    // nullopt when the level did not load or has no car (lot).
    std::optional<Shown> car() const;
    std::optional<Shown> lot() const;
    std::optional<Pose> carPose() const;
    std::optional<engine::Vec2> lotMapPos() const;
    // The level's objects (the car and the lot among them) as shown, in their order.
    std::vector<Shown> objects() const;
    // The objects as the level placed them (map positions, outlines), the car and the lot
    // among them; nullptr for the car and the lot when the level has none.
    const std::vector<LevelObject>& placed() const;
    const LevelObject* carObject() const;
    const LevelObject* lotObject() const;
    // The pedal's place as a share of its travel from rest (1 all the way forward), and the
    // wheel's turn from straight ahead in degrees.
    float pedalShare() const;
    float wheelDegrees() const;
    // The result panel has counted its points up.
    bool resultCounted() const;

    // The level's own pictures, to see where they stand and whether they show (and to tap
    // them as a finger would); nullptr for one the level has not built.
    enum class Part {
        Map,
        Pedal,
        Wheel,
        PauseButton,
        HelpButton,
        Clock,
        LevelLabel,
        PauseLayer,
        ControlsHelp,
        FailedPanel,
        CompletePanel,
        ResultBadge,
        NightLight,
        MusicOn,
        MusicOff,
        EffectsOn,
        EffectsOff,
    };
    const engine::Node* part(Part which) const;
    // The opening still shows the lot, before the camera glides to the car.
    bool showingLot() const;
    // The car's outline (the lot's picture) lies where neither the HUD bar nor a control
    // hides it; false when the level did not load.
    bool carClear() const;
    bool lotClear() const;

private:
    friend class LevelFace;
    explicit LevelView(const GamePlay& level) : level_(&level) {}
    const GamePlay* level_;
};
