/*
 * Keeps sprite frames by name, each in its own allocation, so a returned pointer survives later
 * additions until removeAll.
 */
#include "engine/SpriteFrame.h"

namespace engine {

const SpriteFrame* SpriteFrameCache::find(std::string_view name) const {
    auto it = frames_.find(std::string(name));
    return it == frames_.end() ? nullptr : it->second.get();
}

const SpriteFrame* SpriteFrameCache::add(std::string name, SpriteFrame frame) {
    auto [it, inserted] = frames_.try_emplace(std::move(name));
    // A name already present keeps its first frame.
    if (inserted) {
        it->second = std::make_unique<SpriteFrame>(std::move(frame));
    }
    return it->second.get();
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
}

}  // namespace engine
