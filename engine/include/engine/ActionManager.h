#pragma once

#include <memory>
#include <vector>

#include "engine/Action.h"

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
        Node* target;  // nullptr once removed or finished; erased after the update
        std::unique_ptr<Action> action;
        bool fresh;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    bool updating_ = false;
};

}  // namespace engine
