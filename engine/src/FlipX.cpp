/*
 * Sets a sprite's horizontal flip as an action of zero duration, so its first step both applies
 * the flip and finishes it.
 */
#include "engine/Action.h"
#include "engine/Sprite.h"

namespace engine {

FlipX::FlipX(bool flip) : FiniteTimeAction(0.f), flip_(flip) {}

std::unique_ptr<FlipX> FlipX::create(bool flip) {
    return std::make_unique<FlipX>(flip);
}

void FlipX::update(float) {
    // Any other kind of target, or null, is left untouched.
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) {
        sprite->setFlipX(flip_);
    }
}

std::unique_ptr<FiniteTimeAction> FlipX::cloneTimed() const {
    return std::make_unique<FlipX>(flip_);
}

std::unique_ptr<FiniteTimeAction> FlipX::reverse() const {
    return std::make_unique<FlipX>(!flip_);
}

}  // namespace engine
