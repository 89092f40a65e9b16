#include "engine/Scheduler.h"

#include <algorithm>
#include <optional>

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
    entries_.add(
        {target, std::move(key), std::move(callback), std::max(0.f, interval), 0.0, false});
}

void Scheduler::unschedule(const Node* target, std::string_view key) {
    entries_.dropIf([&](const Entry& e) { return e.target == target && e.key == key; });
}

void Scheduler::unscheduleAll(const Node* target) {
    entries_.dropIf([&](const Entry& e) { return e.target == target; });
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return entries_.countLive([&](const Entry& e) { return e.target == target && e.key == key; }) >
           0;
}

double Scheduler::elapsed(const Node* target, std::string_view key) const {
    std::optional<double> seconds;
    entries_.forEachLive([&](const Entry& e) {
        if (!seconds && e.target == target && e.key == key) {
            seconds = e.elapsed;
        }
    });
    return seconds.value_or(0.0);
}

void Scheduler::setElapsed(const Node* target, std::string_view key, double seconds) {
    entries_.forEachLive([&](Entry& e) {
        if (e.target == target && e.key == key) {
            e.elapsed = seconds;
        }
    });
}

void Scheduler::update(float dt) {
    // Callbacks added by callbacks start on the next frame; one that drops itself finishes its
    // call first.
    entries_.walk([dt](Entry& e) {
        if (e.target && !e.target->isRunning()) {
            return;
        }
        if (e.interval <= 0.f) {
            e.callback(dt);
            return;
        }
        e.elapsed += dt;
        if (e.elapsed + kReachedSlack >= e.interval) {
            const float sincePrevious = static_cast<float>(e.elapsed);
            e.elapsed = 0.0;
            e.callback(sincePrevious);
        }
    });
}

void Scheduler::clear() {
    entries_.dropAll();
}

}  // namespace engine
