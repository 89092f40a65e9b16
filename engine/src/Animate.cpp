/*
 * Shows a list of sprite frames for equal times by turning the action's progress into a frame
 * index; a target that is not a Sprite, or an empty list, changes nothing.
 */
#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Sprite.h"

namespace engine {

// The base is initialised first, so the frame count is read before the list is moved from.
Animate::Animate(std::vector<SpriteFrame> frames, float delayPerFrame)
    : FiniteTimeAction(delayPerFrame * static_cast<float>(frames.size())),
      frames_(std::move(frames)),
      delay_(delayPerFrame) {}

std::unique_ptr<Animate> Animate::create(std::vector<SpriteFrame> frames, float delayPerFrame) {
    return std::make_unique<Animate>(std::move(frames), delayPerFrame);
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || frames_.empty()) {
        return;
    }
    // With 4 frames, progress 0.5 gives index 2, and progress 1 gives 4, which the cap brings back
    // to 3.
    const int count = static_cast<int>(frames_.size());
    // Frame i covers [i*delay, (i+1)*delay); the slack keeps a frame boundary reached by
    // summed float steps on the frame that reaches it.
    const int index = std::min(count - 1, static_cast<int>(std::floor(progress * count + 1e-4f)));
    if (index != shown_) {
        shown_ = index;
        sprite->setFrame(frames_[static_cast<size_t>(index)]);
    }
}

std::unique_ptr<FiniteTimeAction> Animate::cloneTimed() const {
    return std::make_unique<Animate>(frames_, delay_);
}

std::unique_ptr<FiniteTimeAction> Animate::reverse() const {
    std::vector<SpriteFrame> backwards(frames_.rbegin(), frames_.rend());
    return std::make_unique<Animate>(std::move(backwards), delay_);
}

}  // namespace engine
