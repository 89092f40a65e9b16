#pragma once

#include <functional>
#include <string>
#include <string_view>
#include "engine/DeferredList.h"

namespace engine {

class Node;

// Per-frame callbacks and callbacks at a fixed interval. An interval callback receives the time
// since its previous call and fires on the frame where that time reaches the interval.
// Callbacks added during an update start on the next frame. Only targets that are running (part
// of a shown scene) are called, and interval time only accumulates while they run.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    // interval 0 means every frame.
    void schedule(Node* target, std::string key, Callback callback, float interval);
    void unschedule(const Node* target, std::string_view key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, std::string_view key) const;
    // Time gathered towards an interval callback's next call (0 when it is not scheduled), and
    // setting it back, so a level taken back to an earlier moment keeps its clock in step.
    double elapsed(const Node* target, std::string_view key) const;
    void setElapsed(const Node* target, std::string_view key, double seconds);
    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* target;
        std::string key;
        Callback callback;
        float interval;
        double elapsed;
        bool removed;

        bool live() const { return !removed; }
        void drop() { removed = true; }
    };
    DeferredList<Entry> entries_;
};

}  // namespace engine
