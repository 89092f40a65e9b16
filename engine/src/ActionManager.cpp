#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

void ActionManager::add(Node* target, std::unique_ptr<Action> action) {
    if (!target || !action) {
        return;
    }
    action->start(target);
    Entry entry{target, std::move(action), true};
    if (updating_) {
        pending_.push_back(std::move(entry));
    } else {
        entries_.push_back(std::move(entry));
    }
}

void ActionManager::removeAllFor(Node* target) {
    for (Entry& e : pending_) {
        if (e.target == target) {
            e.target = nullptr;
        }
    }
    for (Entry& e : entries_) {
        if (e.target == target) {
            e.target = nullptr;
        }
    }
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.target == nullptr; });
        std::erase_if(pending_, [](const Entry& e) { return e.target == nullptr; });
    }
}

size_t ActionManager::countFor(const Node* target) const {
    auto mine = [target](const Entry& e) { return e.target == target; };
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), mine) +
                               std::count_if(pending_.begin(), pending_.end(), mine));
}

void ActionManager::update(float dt) {
    updating_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.target || !e.target->isRunning()) {
            continue;
        }
        // The frame an action starts on counts as its time zero.
        e.action->step(e.fresh ? 0.f : dt);
        e.fresh = false;
        if (e.action->isDone()) {
            e.target = nullptr;
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.target == nullptr; });
    for (Entry& e : pending_) {
        if (e.target) {
            entries_.push_back(std::move(e));
        }
    }
    pending_.clear();
}

void ActionManager::clear() {
    if (updating_) {
        for (Entry& e : entries_) {
            e.target = nullptr;
        }
        for (Entry& e : pending_) {
            e.target = nullptr;
        }
        return;
    }
    entries_.clear();
    pending_.clear();
}

}  // namespace engine
