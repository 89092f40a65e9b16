#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Touch.h"
#include "gameplay/DrivingInput.h"
#include "gameplay/Script.h"

// Writes down a drive while it is driven, for the ghost: the driving keys as they change and
// the events of the fingers that hold the pedal or the wheel (a finger that holds neither
// changes nothing and is left out), each at the frame of the drive it came before. A drive
// that stopped for a pause, changed shape, crashed or grew too long is not kept.
class GhostRecorder {
public:
    // More events than a kept drive's few kilobytes can hold.
    static constexpr size_t kMaxEvents = 1024;

    void Begin();
    void Spoil();
    bool Recording() const { return recording_; }

    void Finger(ScriptEvent::Kind kind, const engine::Touch& touch, uint64_t frame);
    // The keys' state before the frame; an event for each that changed since the last frame.
    void Keys(const DrivingInput& input, uint64_t frame);
    const std::vector<ScriptEvent>& Events() const { return events_; }

private:
    void Add(ScriptEvent event);

    std::vector<ScriptEvent> events_;
    bool recording_ = false;
    bool held_[DrivingInput::kControlCount] = {};
};
