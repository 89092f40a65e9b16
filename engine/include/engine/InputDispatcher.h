#pragma once

#include <mutex>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace engine {

class GLView;
class Layer;
class Node;
class Menu;
class Scene;

// Hosts queue touches (surface pixels, y down) and back-key presses at any time and from any
// thread (an app's touch thread as well as the GL thread); the director hands them to the running
// scene at the start of the next frame, on the game's thread. Everything but the five queueing
// calls belongs to the game's thread. A touch that begins on an
// enabled, visible item of an enabled, visible menu belongs to that menu; the others go to the
// scene's touch-enabled visible layers, topmost first, as sets. Nothing reaches a scene during a
// fade.
class InputDispatcher {
public:
    // Touches are placed on the design space as this view shows it.
    explicit InputDispatcher(const GLView& view) : view_(view) {}

    void touchBegan(int id, Vec2 pixel);
    void touchMoved(int id, Vec2 pixel);
    void touchEnded(int id, Vec2 pixel);
    void touchCancelled(int id, Vec2 pixel);
    void backKey();

    // Delivers touches one at a time, each as a set of one, in the order they were queued.
    void dispatch(Scene* scene, bool blocked);
    void clear();
    // A menu going away drops the touches it holds.
    void forgetMenu(const Menu* menu);
    // The fingers down when the scene changes belong to the old scene: the rest of their
    // touches reaches no one.
    void sceneChanged();
    // Fingers currently down, in design units.
    const std::vector<Touch>& activeTouches() const { return active_; }

private:
    enum class Phase { Began, Moved, Ended, Cancelled, Back };
    struct Event {
        Phase phase;
        int id;
        Vec2 pixel;
    };
    struct Claim {
        int id;
        Menu* menu;  // nullptr: the touch is swallowed, no one hears the rest of it
    };

    void deliver(Scene* scene, const Event& event);
    void collect(Node* node);
    Touch* findTouch(int id);
    Claim* findClaim(int id);
    void swallowActive();
    void dropClaim(int id);
    void toLayers(Phase phase, const Touch& touch);
    void queue(Phase phase, int id, Vec2 pixel);

    const GLView& view_;
    // Guards queued_ alone: the only member another thread touches.
    std::mutex queueLock_;
    std::vector<Event> queued_;
    std::vector<Event> working_;
    std::vector<Touch> active_;
    std::vector<Claim> claims_;
    std::vector<Layer*> layers_;
    std::vector<Menu*> menus_;
    TouchList touchSet_;
};

}  // namespace engine
