#pragma once

#include <memory>

#include "engine/Action.h"
#include "engine/DeferredList.h"

namespace engine {

class Node;

// Steps every running action once per frame, in the order they were started.
class ActionManager {
public:
    void add(Node* target, std::unique_ptr<Action> action);
    void removeAllFor(Node* target);
    size_t countFor(const Node* target) const;
    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* target;  // nullptr once removed or finished
        std::unique_ptr<Action> action;
        bool fresh;

        bool live() const { return target != nullptr; }
        void drop() { target = nullptr; }
    };
    DeferredList<Entry> entries_;
};

}  // namespace engine
