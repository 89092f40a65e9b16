/*
 * Multiplies a node's scale by a factor per axis over time, starting from the scale read at start,
 * so a later run builds on the earlier one.
 */
#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ScaleBy::ScaleBy(float duration, float sx, float sy)
    : FiniteTimeAction(duration), sx_(sx), sy_(sy) {}

std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    return std::make_unique<ScaleBy>(duration, sx, sy);
}

void ScaleBy::start(Node* target) {
    FiniteTimeAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

// From a start of 2 with factor 3 the end is 6, so half way gives 4.
void ScaleBy::update(float progress) {
    const float endX = startX_ * sx_;
    const float endY = startY_ * sy_;
    target_->setScale(startX_ + (endX - startX_) * progress, startY_ + (endY - startY_) * progress);
}

std::unique_ptr<FiniteTimeAction> ScaleBy::cloneTimed() const {
    return std::make_unique<ScaleBy>(duration(), sx_, sy_);
}

// Factor 4 reverses to 0.25; factors must be non-zero.
std::unique_ptr<FiniteTimeAction> ScaleBy::reverse() const {
    return std::make_unique<ScaleBy>(duration(), 1.f / sx_, 1.f / sy_);
}

}  // namespace engine
