#include "gameplay/GhostRecorder.h"

#include <utility>

namespace {

// As a script names them; the ghost reads them back onto the same controls.
constexpr const char* kControlKeys[DrivingInput::kControlCount] = {"up", "down", "left", "right"};

}  // namespace

void GhostRecorder::Begin() {
    events_.clear();
    // Room for the whole drive up front: the events come in on the frame's own path.
    events_.reserve(kMaxEvents);
    recording_ = true;
    for (bool& held : held_) {
        held = false;
    }
}

void GhostRecorder::Spoil() {
    recording_ = false;
    events_.clear();
}

void GhostRecorder::Add(ScriptEvent event) {
    if (events_.size() == kMaxEvents) {
        Spoil();
        return;
    }
    events_.push_back(std::move(event));
}

void GhostRecorder::Finger(ScriptEvent::Kind kind, const engine::Touch& touch, uint64_t frame) {
    if (!recording_) {
        return;
    }
    ScriptEvent event;
    event.frame = frame;
    event.kind = kind;
    event.id = touch.id;
    event.design = touch.location;
    Add(std::move(event));
}

void GhostRecorder::Keys(const DrivingInput& input, uint64_t frame) {
    for (int i = 0; i < DrivingInput::kControlCount && recording_; ++i) {
        const bool held = input.Held(static_cast<DrivingInput::Control>(i));
        if (held == held_[i]) {
            continue;
        }
        held_[i] = held;
        ScriptEvent event;
        event.frame = frame;
        event.kind = ScriptEvent::Kind::Key;
        event.file = kControlKeys[i];
        event.pressed = held;
        Add(std::move(event));
    }
}
