/*
 * Starts an action as it is added, then steps it on updates while its target is running and drops
 * it once done; an action whose target is not running waits where it is.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

void ActionManager::add(Node* target, std::unique_ptr<Action> action) {
    if (!target || !action) {
        return;
    }
    action->start(target);
    entries_.add({target, std::move(action), true});
}

void ActionManager::removeAllFor(Node* target) {
    entries_.dropIf([target](const Entry& e) { return e.target == target; });
}

size_t ActionManager::countFor(const Node* target) const {
    return entries_.countLive([target](const Entry& e) { return e.target == target; });
}

void ActionManager::update(float dt) {
    entries_.walk([dt](Entry& e) {
        if (!e.target->isRunning()) {
            return;
        }
        // The frame an action starts on counts as its time zero.
        e.action->step(e.fresh ? 0.f : dt);
        // Cleared only after a step, so an action added before its target runs still begins at
        // time zero.
        e.fresh = false;
        if (e.action->isDone()) {
            e.drop();
        }
    });
}

void ActionManager::clear() {
    entries_.dropAll();
}

}  // namespace engine
