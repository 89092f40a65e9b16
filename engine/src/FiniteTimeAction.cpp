#include "engine/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Float frame steps may add up to a hair under the duration on the frame that should end it.
constexpr double kReachedSlack = 1e-6;
}  // namespace

void FiniteTimeAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

void FiniteTimeAction::step(float dt) {
    stepped_ = true;
    elapsed_ += std::max(0.f, dt);
    float progress = 1.f;
    if (elapsed_ + kReachedSlack < duration_) {
        progress = static_cast<float>(elapsed_ / duration_);
    }
    update(std::clamp(progress, 0.f, 1.f));
}

bool FiniteTimeAction::isDone() const {
    return stepped_ && elapsed_ + kReachedSlack >= duration_;
}

}  // namespace engine
