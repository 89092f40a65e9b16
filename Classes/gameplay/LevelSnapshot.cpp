/*
 * Saves how the nodes below a root are placed and shown, except those the caller lists, and later
 * walks the tree again to put that back. Entries are keyed by node address and sorted by it, so
 * each lookup is a binary search. The root's own look is not taken.
 */
#include "gameplay/LevelSnapshot.h"

#include <algorithm>
#include <functional>

#include "engine/Node.h"

void LevelSnapshot::TakeLooks(const engine::Node& root,
                              const std::vector<const engine::Node*>& placed) {
    const auto take = [this, &placed](const auto& self, const engine::Node& node) -> void {
        for (const engine::Node* child : node.children()) {
            if (!std::binary_search(placed.begin(), placed.end(), child, std::less<>())) {
                looks_.push_back({child, child->position(), child->rotation(), child->scaleX(),
                                  child->scaleY(), child->opacity(), child->color(),
                                  child->isVisible()});
            }
            // This stands outside the test, so the children of a left-out node are still saved.
            self(self, *child);
        }
    };
    looks_.clear();
    take(take, root);
    std::sort(looks_.begin(), looks_.end(),
              [](const LevelSnapshot::NodeLook& a, const LevelSnapshot::NodeLook& b) {
                  return std::less<>()(a.node, b.node);
              });
}

void LevelSnapshot::PutLooks(engine::Node& root) const {
    const auto put = [this](const auto& self, engine::Node& node) -> void {
        for (engine::Node* child : node.children()) {
            const auto found =
                std::lower_bound(looks_.begin(), looks_.end(), child,
                                 [](const LevelSnapshot::NodeLook& look, const engine::Node* n) {
                                     return std::less<>()(look.node, n);
                                 });
            // lower_bound gives the first address not below the child's, so equality must be
            // checked. A node added since the snapshot has no entry and keeps its look; a removed
            // node's entry is compared but never followed.
            if (found != looks_.end() && found->node == child) {
                child->setPosition(found->position);
                child->setRotation(found->rotation);
                child->setScale(found->scaleX, found->scaleY);
                child->setOpacity(found->opacity);
                child->setColor(found->color);
                child->setVisible(found->visible);
            }
            self(self, *child);
        }
    };
    put(put, root);
}
