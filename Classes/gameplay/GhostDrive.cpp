/*
 * Turns a script's text into a car's track, and events back into text. Read filters the events and
 * shifts their frames, Run plays them through the level ahead of time, and Write puts them into
 * lines. Run borrows the live level instead of a copy, so it saves what it is about to disturb,
 * steps the controls frame by frame and puts the level back before returning. The car's path is
 * summed in a local pose, and a track is handed out only when the car has stopped inside the lot.
 */
#include "gameplay/GhostDrive.h"

#include <algorithm>
#include <map>

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "gameplay/DriveMoment.h"
#include "gameplay/GamePlay.h"
#include "level/CarModel.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"

namespace {

using Kind = ScriptEvent::Kind;

constexpr float kFrameStep = static_cast<float>(1.0 / 60.0);

struct DrivingKey {
    std::string_view names[2];
    DrivingInput::Control control;
};
// The desktop's arrows and their letters work the same controls.
constexpr DrivingKey kDrivingKeys[] = {
    {{"up", "w"}, DrivingInput::Control::Forward},
    {{"down", "s"}, DrivingInput::Control::Back},
    {{"left", "a"}, DrivingInput::Control::Left},
    {{"right", "d"}, DrivingInput::Control::Right},
};

// Matches either spelling exactly, case included, and returns a pointer into the constant table,
// so it stays valid as long as the program runs. nullptr marks a name that drives nothing: Read
// refuses it and Play passes over it.
const DrivingKey* DrivingKeyNamed(std::string_view name) {
    for (const DrivingKey& key : kDrivingKeys) {
        if (key.names[0] == name || key.names[1] == name) {
            return &key;
        }
    }
    return nullptr;
}

bool IsFinger(Kind kind) {
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Cancel;
}

// Plays the drive's events into the level's own handlers, as the input of a frame reaches them:
// each finger keeps its last place, so a move carries the movement the level saw.
class EventPlayer {
public:
    explicit EventPlayer(GamePlay& level) : level_(level) {}

    void Play(const ScriptEvent& event) {
        if (event.kind == Kind::Key) {
            if (const DrivingKey* key = DrivingKeyNamed(event.file)) {
                // Only the key's state is recorded here; the pedal and the wheel follow when Run
                // calls Apply, after all of the frame's events.
                keys_.Set(key->control, event.pressed);
            }
            return;
        }
        if (event.kind == Kind::Down) {
            fingers_[event.id] = {event.id, event.design, event.design, event.design};
        } else {
            // A finger whose Down was never played starts where this event puts it, so its first
            // movement is zero. For a known finger at x 100, an event at x 130 leaves
            // previousLocation at 100 and location at 130.
            auto [at, fresh] = fingers_.try_emplace(
                event.id, engine::Touch{event.id, event.design, event.design, event.design});
            at->second.previousLocation = at->second.location;
            at->second.location = event.design;
        }
        // The list points into the map, so an entry is erased only after the handler has returned.
        const engine::TouchList one{&fingers_[event.id]};
        switch (event.kind) {
            case Kind::Down:
                level_.onTouchesBegan(one);
                break;
            case Kind::Move:
                level_.onTouchesMoved(one);
                break;
            case Kind::Up:
                level_.onTouchesEnded(one);
                fingers_.erase(event.id);
                break;
            default:
                level_.onTouchesCancelled(one);
                fingers_.erase(event.id);
                break;
        }
    }

    DrivingInput& keys() { return keys_; }

private:
    GamePlay& level_;
    DrivingInput keys_;
    std::map<int, engine::Touch> fingers_;
};

// The car's outline at `pose` lies wholly inside the lot.
bool ParksAt(GamePlay& level, const GhostPose& pose) {
    // Moves the real sprite and outline to test the pose and does not put them back, so Run has to
    // call this before it restores the level.
    LevelObject& car = level.levelObjects[level.carIndex];
    car.basic.sprite->setPosition(pose.mapPos +
                                  engine::Vec2(clsMain::GetMapX(), clsMain::GetMapY()));
    car.basic.sprite->setRotation(pose.rotation);
    car.UpdatePolygon();
    return CarModel::Inside(car.polygon, level.levelObjects[level.parkIndex].polygon,
                            clsMain::GetCurrentScaleHeight());
}

}  // namespace

namespace GhostDrive {

std::optional<std::vector<ScriptEvent>> Read(std::string_view text, uint64_t startFrame,
                                             std::string& error) {
    ParsedScript parsed = parseScript(text);
    if (parsed.errorLine != 0) {
        error = "line " + std::to_string(parsed.errorLine) + ": " + parsed.error;
        return std::nullopt;
    }
    std::vector<ScriptEvent> events;
    for (ScriptEvent& event : parsed.events) {
        if (event.kind == Kind::Tap || event.kind == Kind::Quit) {
            continue;
        }
        const bool key = event.kind == Kind::Key && DrivingKeyNamed(event.file) != nullptr;
        // A finger's place on an image would hang on what the screen shows at that moment.
        if (!(key || (IsFinger(event.kind) && event.targets.empty()))) {
            error = "'" + formatScriptEvent(event) + "' is no driving key or finger event";
            return std::nullopt;
        }
        // Frames are unsigned, so an early event is held at 0 instead of wrapping round: with
        // startFrame 100, frame 40 becomes 0 and 130 becomes 30. The limit is tested on the
        // shifted frame, which lets 18000 through and refuses 18001.
        event.frame = event.frame > startFrame ? event.frame - startFrame : 0;
        if (event.frame > kMaxFrames) {
            error = "the drive runs past " + std::to_string(kMaxFrames) + " frames";
            return std::nullopt;
        }
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<GhostPose> Run(GamePlay& level, const std::vector<ScriptEvent>& events) {
    if (level.carIndex < 0 || level.pedal == nullptr || level.steeringWheel == nullptr) {
        return {};
    }
    const DriveMoment before = DriveMoment::Save(level);
    // These flags are put back by hand after before.Restore, so their saved values stand whatever
    // that call writes.
    const bool pedalHints = level.pedalParkHelpActive;
    const bool steerHints = level.steerHelpActive;
    const bool started = clsMain::GetIsStartedGame();
    const bool crashing = level.crashing;
    // The hints and the player's own drive take no part; the controls start at rest, as they
    // stand when a drive starts.
    level.pedalParkHelpActive = level.steerHelpActive = false;
    level.ghostRunAhead = true;
    level.crashing = false;
    clsMain::SetIsStartedGame(true);
    level.pedal->setPosition(level.pedalRestPos);
    level.pedalHeld = level.steerHeld = false;
    level.pedalTouchId = level.steerTouchId = -1;
    level.steerAngle = 0.f;
    level.steerTouchAngle = -1000.f;
    level.steeringWheel->setRotation(level.steerRestRotation);

    LevelObject& car = level.levelObjects[level.carIndex];
    GhostPose pose{car.mapPos, car.basic.sprite->rotation(), 0.f, 0.f};
    const float unit = clsMain::GetCurrentScaleHeight();
    // Taking the last event's frame as the end of the drive, and the cursor below that never goes
    // back, both rely on the events being in frame order.
    const uint64_t last = events.empty() ? 0 : events.back().frame;
    EventPlayer player(level);
    std::vector<GhostPose> track;
    track.reserve(static_cast<size_t>(last + kSettleFrames));
    size_t next = 0;
    bool stopped = false;
    // The frame update's order: input, the controls' ask, the car's step, the controls easing
    // back.
    for (uint64_t frame = 0; frame <= last + kSettleFrames && !stopped; ++frame) {
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            player.Play(events[next]);
        }
        player.keys().Apply(level);
        level.UpdateControls(kFrameStep);
        pose.speed = car.speed;
        pose.turnRate = car.turnRate;
        // Step takes the rotation from before this frame's turn, so the position has to be
        // advanced first.
        pose.mapPos = pose.mapPos + CarModel::Step(pose.rotation, car.speed, unit);
        pose.rotation = CarModel::Turned(pose.rotation, car.speed, car.turnRate);
        track.push_back(pose);
        if (!level.pedalHeld) {
            level.RollAccel();
        }
        if (!level.steerHeld) {
            level.RollSteering();
        }
        // Standing still before the last event does not end the run, since a later event may drive
        // off again. A car still rolling 180 frames after that event leaves stopped false, and the
        // result is empty.
        stopped = frame >= last && car.speed == 0.f;
    }
    const bool parks = stopped && ParksAt(level, track.back());

    before.Restore(level);
    level.pedalParkHelpActive = pedalHints;
    level.steerHelpActive = steerHints;
    level.ghostRunAhead = false;
    level.crashing = crashing;
    clsMain::SetIsStartedGame(started);
    if (!parks) {
        track.clear();
    }
    return track;
}

std::string Write(const std::vector<ScriptEvent>& events) {
    std::string text;
    // Frames are not shifted here: events that came from Read already count from the drive's
    // start, so reading them back takes a startFrame of 0.
    for (const ScriptEvent& event : events) {
        text += formatScriptEvent(event) + "\n";
    }
    return text;
}

}  // namespace GhostDrive
