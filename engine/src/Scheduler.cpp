#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
// An interval counts as reached this close to it, so float frame steps that add up to a hair
// under the interval still fire on the frame they should.
constexpr double kReachedSlack = 1e-6;
}  // namespace

void Scheduler::schedule(Node* target, std::string key, Callback callback, float interval) {
    // Scheduling a key again replaces it.
    unschedule(target, key);
    Entry entry{target, std::move(key), std::move(callback), std::max(0.f, interval), 0.0, false};
    if (updating_) {
        pending_.push_back(std::move(entry));
    } else {
        entries_.push_back(std::move(entry));
    }
}

void Scheduler::unschedule(const Node* target, std::string_view key) {
    auto matches = [&](const Entry& e) { return e.target == target && e.key == key; };
    for (Entry& e : pending_) {
        if (matches(e)) {
            e.removed = true;
        }
    }
    for (Entry& e : entries_) {
        if (matches(e)) {
            e.removed = true;
        }
    }
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

void Scheduler::unscheduleAll(const Node* target) {
    for (Entry& e : pending_) {
        if (e.target == target) {
            e.removed = true;
        }
    }
    for (Entry& e : entries_) {
        if (e.target == target) {
            e.removed = true;
        }
    }
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    auto live = [&](const Entry& e) { return !e.removed && e.target == target && e.key == key; };
    return std::any_of(entries_.begin(), entries_.end(), live) ||
           std::any_of(pending_.begin(), pending_.end(), live);
}

double Scheduler::elapsed(const Node* target, std::string_view key) const {
    for (const std::vector<Entry>* list : {&entries_, &pending_}) {
        for (const Entry& e : *list) {
            if (!e.removed && e.target == target && e.key == key) {
                return e.elapsed;
            }
        }
    }
    return 0.0;
}

void Scheduler::setElapsed(const Node* target, std::string_view key, double seconds) {
    for (std::vector<Entry>* list : {&entries_, &pending_}) {
        for (Entry& e : *list) {
            if (!e.removed && e.target == target && e.key == key) {
                e.elapsed = seconds;
            }
        }
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Entries added by callbacks wait in pending_, so references into entries_ stay valid and
    // a callback object is never destroyed while it runs.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.removed || (e.target && !e.target->isRunning())) {
            continue;
        }
        if (e.interval <= 0.f) {
            e.callback(dt);
            continue;
        }
        e.elapsed += dt;
        if (e.elapsed + kReachedSlack >= e.interval) {
            const float sincePrevious = static_cast<float>(e.elapsed);
            e.elapsed = 0.0;
            e.callback(sincePrevious);
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (Entry& e : pending_) {
        if (!e.removed) {
            entries_.push_back(std::move(e));
        }
    }
    pending_.clear();
}

void Scheduler::clear() {
    if (updating_) {
        for (Entry& e : entries_) {
            e.removed = true;
        }
        for (Entry& e : pending_) {
            e.removed = true;
        }
        return;
    }
    entries_.clear();
    pending_.clear();
}

}  // namespace engine
