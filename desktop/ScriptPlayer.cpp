/*
 * Walks a script frame by frame and turns each due event into a call on the host. play keeps next_
 * as its place in script_, which must be in frame order, and passes due events to deliver; touches
 * get their point from placeOf, expects go to check. Failures are shared state: placeOf and check
 * store a line in failure_ through fail, and play stops on it. A tap spans two frames, with its
 * second half waiting in pendingLift_.
 */
#include "ScriptPlayer.h"

#include <filesystem>

#include "DesignToPixel.h"
#include "ScreenElements.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "gameplay/LevelView.h"

using Kind = ScriptEvent::Kind;

// keyboard_ is built from the member, not the parameter, which has been moved from by then. This
// relies on screenshotDir_ being declared before keyboard_.
ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> script, std::string screenshotDir)
    : script_(std::move(script)),
      screenshotDir_(std::move(screenshotDir)),
      keyboard_(screenshotDir_) {}

bool ScriptPlayer::play(uint64_t frame, HostEvents& events) {
    // The lift goes out before this frame's events, so a tap's finger 0 is up again before a new
    // event can put it down.
    if (pendingLift_ && pendingLift_->frame <= frame) {
        events.touchUp(0, pendingLift_->pixel);
        pendingLift_.reset();
    }
    // The <= also delivers events of frames that were passed over. A failing event ends the loop
    // at once, and the events after it are never delivered.
    while (failure_.empty() && next_ < script_.size() && script_[next_].frame <= frame) {
        deliver(script_[next_], frame, events);
        ++next_;
    }
    if (!failure_.empty()) {
        return false;
    }
    keyboard_.step(events);
    // A tap as the last event keeps the script alive for one more frame, or its finger would never
    // be lifted.
    return next_ < script_.size() || pendingLift_.has_value();
}

void ScriptPlayer::deliver(const ScriptEvent& event, uint64_t frame, HostEvents& events) {
    const engine::GLView& view = *engine::Director::instance().glView();
    switch (event.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
        case Kind::Tap: {
            const std::optional<engine::Vec2> place = placeOf(event);
            // placeOf has already recorded the failure; no touch is sent.
            if (!place) {
                return;
            }
            const engine::Vec2 pixel = designToPixel(view, *place);
            if (event.kind == Kind::Down) {
                events.touchDown(event.id, pixel);
            } else if (event.kind == Kind::Move) {
                events.touchMove(event.id, pixel);
            } else if (event.kind == Kind::Up) {
                events.touchUp(event.id, pixel);
            } else if (event.kind == Kind::Cancel) {
                events.touchCancel(event.id, pixel);
            } else {
                events.touchDown(0, pixel);
                // Counted from the frame being played, not from event.frame: a tap delivered at
                // frame 10 is lifted when frame 11 is played, at the same pixel even if its target
                // has moved.
                pendingLift_ = Lift{frame + 1, pixel};
            }
            break;
        }
        case Kind::Key:
            // The key's name travels in event.file and must be one that keyNamed knows.
            keyboard_.key(*HostKeyboard::keyNamed(event.file), event.pressed, frame, events);
            break;
        case Kind::Expect:
            check(event);
            break;
        case Kind::Back:
            events.back();
            break;
        case Kind::Background:
            events.background();
            break;
        case Kind::Foreground:
            events.foreground();
            break;
        case Kind::Screenshot:
            // Joining paths this way leaves an absolute file name as it is; only relative ones
            // land in screenshotDir_.
            events.screenshot((std::filesystem::path(screenshotDir_) / event.file).string());
            break;
        case Kind::ContextLoss:
            events.contextLoss();
            break;
        case Kind::Resize:
            events.resized(event.size);
            break;
        case Kind::Quit:
            events.quit();
            break;
    }
}

// event.design has two meanings: without a target it is the point itself, with one it is an offset
// from the middle of the found box. A box at (100, 50) of 40 by 20 with offset (5, 0) gives (125,
// 60).
std::optional<engine::Vec2> ScriptPlayer::placeOf(const ScriptEvent& event) {
    if (event.targets.empty()) {
        return event.design;
    }
    const ScreenTarget& target = event.targets.front();
    const engine::Scene* scene = engine::Director::instance().runningScene();
    const std::vector<engine::Rect> found =
        scene == nullptr
            ? std::vector<engine::Rect>{}
            : elementsDrawnWith(*scene, target.image,
                                visibleDesignArea(*engine::Director::instance().glView()));
    // nth counts from 1 in reading order, so with two elements found, nth 2 is the last that
    // passes.
    if (static_cast<size_t>(target.nth) > found.size()) {
        fail(event, found.empty()
                        ? "nothing drawn with " + target.image + " is wholly on the screen"
                        : "only " + std::to_string(found.size()) + " element" +
                              (found.size() == 1 ? "" : "s") + " drawn with " + target.image +
                              " wholly on the screen");
        return std::nullopt;
    }
    const engine::Rect& box = found[static_cast<size_t>(target.nth) - 1];
    return engine::Vec2{box.minX() + box.size.width * 0.5f, box.minY() + box.size.height * 0.5f} +
           event.design;
}

void ScriptPlayer::check(const ScriptEvent& event) {
    const engine::Rect area = visibleDesignArea(*engine::Director::instance().glView());
    for (const ScreenTarget& target : event.targets) {
        if (target.what == ScreenTarget::What::Image) {
            const engine::Scene* scene = engine::Director::instance().runningScene();
            // For an image, nth works as a minimum count: nth 2 holds when two or more such
            // elements are wholly visible. Without a scene the count is 0.
            const size_t count =
                scene == nullptr ? 0 : elementsDrawnWith(*scene, target.image, area).size();
            if (static_cast<size_t>(target.nth) > count) {
                fail(event, formatTarget(target) + " is not wholly inside the visible area");
                return;
            }
            continue;
        }
        const bool car = target.what == ScreenTarget::What::Car;
        const std::optional<LevelView> level = LevelView::Running();
        // Empty both when no level is running and when the level has no car or lot to show; the
        // two cases share one message.
        const std::optional<LevelView::Shown> shown =
            !level ? std::nullopt : (car ? level->car() : level->lot());
        if (!shown) {
            fail(event, std::string("no level with its ") + (car ? "car" : "lot") + " is running");
            return;
        }
        if (!shown->visible || !whollyInside(shown->box, area)) {
            fail(event, std::string("the level's ") + (car ? "car" : "lot") +
                            " is not wholly inside the visible area");
            return;
        }
    }
}

void ScriptPlayer::fail(const ScriptEvent& event, const std::string& what) {
    // The formatted event starts with its frame number and a space, which substr cuts off because
    // the line already names the frame: "12 back" becomes "frame 12: back: " and the reason.
    failure_ = "frame " + std::to_string(event.frame) + ": " +
               formatScriptEvent(event).substr(std::to_string(event.frame).size() + 1) + ": " +
               what;
}
