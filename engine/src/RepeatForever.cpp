#include <algorithm>

#include "engine/Action.h"

namespace engine {

RepeatForever::RepeatForever(std::unique_ptr<FiniteTimeAction> inner) : inner_(std::move(inner)) {}

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<FiniteTimeAction> inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (inner_->duration() <= 0.f) {
        // An instant action runs once per frame.
        inner_->start(target_);
        return;
    }
    // The time past the end of a cycle belongs to the next one, so cycles do not drift.
    while (inner_->isDone()) {
        const double overshoot = inner_->elapsed() - inner_->duration();
        inner_->start(target_);
        inner_->step(static_cast<float>(std::max(0.0, overshoot)));
    }
}

std::unique_ptr<Action> RepeatForever::clone() const {
    return std::make_unique<RepeatForever>(inner_->cloneTimed());
}

}  // namespace engine
