#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "gameplay/DrivingInput.h"
#include "gameplay/LevelSnapshot.h"
#include "gameplay/LevelView.h"

namespace engine {
class Node;
}  // namespace engine

class GamePlay;

// A running level as everything outside it reaches it: controls in, one fixed step of its
// drive, a read-only view, and snapshots to take it back to an earlier moment. Hosts, tools,
// tests and the other screens go through here; the level's members stay its own.
class LevelFace {
public:
    // The running level, or nullopt outside one.
    static std::optional<LevelFace> Running();
    // The level a scene shows, running or not yet shown; nullopt when it shows none.
    static std::optional<LevelFace> InScene(const engine::Scene& scene);
    // A new scene with the level the game state names (world, level, day or night).
    static std::unique_ptr<engine::Scene> Scene();
    static std::string FilePath(int world, int level);
    // The whole seconds a level's drive has for its full time score.
    static int ParSeconds(int world, int level);
    // Fits the node to a frame of a new size when it is a level; false when it is not one.
    static bool RefitIfLevel(engine::Node& node);

    LevelView view() const;
    // The same running level.
    bool operator==(const LevelFace&) const = default;
    // The objects the level placed, the car and the lot among them.
    int objectCount() const;

    // Controls, as fingers would hold them. Held keys (or a played drive) are applied at the
    // start of every step.
    DrivingInput& keys() const;
    // The pedal held at this share of its travel: 1 all the way forward, -1 all the way back.
    void HoldPedal(float share) const;
    // The wheel held turned this many degrees from straight ahead (clockwise), within its lock.
    void HoldWheel(float degrees) const;
    void ReleaseControls() const;
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void Touch(TouchPhase phase, const engine::TouchList& touches) const;
    // The button that closes the offer panel the level opened with ("" when none shows), and
    // closing it with that button's answer.
    std::string OfferButton() const;
    void CloseOffer() const;

    // One fixed step of the level's own update; the once-a-second clock and the actions run
    // with the engine's frame.
    void Step(float dt) const;

    LevelSnapshot Snapshot() const;
    // Puts a snapshot of this level back; false, changing nothing, when it was taken from
    // another level or before the level was built anew for another frame size.
    bool Restore(const LevelSnapshot& snapshot) const;

private:
    explicit LevelFace(GamePlay& level) : level_(&level) {}
    GamePlay* level_;
};
