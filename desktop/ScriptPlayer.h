#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HostKeyboard.h"
#include "Platform.h"
#include "gameplay/Script.h"

// Plays a script into the host, in the window or headless: resolves "@" positions on the
// running screen when their event is due, lifts a tap's finger one frame after it lands,
// presses keys as the window's keyboard would, checks expects. The first target that names
// nothing on the screen, or expect that does not hold, stops the script with a failure.
class ScriptPlayer {
public:
    // Relative screenshot names land in screenshotDir ("" = the current folder).
    ScriptPlayer(std::vector<ScriptEvent> script, std::string screenshotDir);

    // Reports the events due before frame `frame` is drawn; false once none are left (or the
    // script failed).
    bool play(uint64_t frame, HostEvents& events);
    // "" while the script holds; else one line naming the frame, the event and what was missing.
    const std::string& failure() const { return failure_; }

private:
    struct Lift {
        uint64_t frame;
        engine::Vec2 pixel;
    };

    void deliver(const ScriptEvent& event, uint64_t frame, HostEvents& events);
    // The design point a touch lands on, or nullopt (and the failure set) when its target
    // is not on the screen.
    std::optional<engine::Vec2> placeOf(const ScriptEvent& event);
    void check(const ScriptEvent& event);
    void fail(const ScriptEvent& event, const std::string& what);

    std::vector<ScriptEvent> script_;
    size_t next_ = 0;
    std::string screenshotDir_;
    HostKeyboard keyboard_;
    std::optional<Lift> pendingLift_;
    std::string failure_;
};
