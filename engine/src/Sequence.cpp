/*
 * Runs timed actions one after another as a single action. Overall progress is turned into
 * seconds, and a cursor (index, start time, started flag) finds the child those seconds fall in.
 * The cursor only moves forward, so replaying needs start() again.
 */
#include "engine/Action.h"

namespace engine {

namespace {
float totalDuration(const std::vector<std::unique_ptr<FiniteTimeAction>>& actions) {
    float total = 0.f;
    for (const auto& action : actions) {
        total += action->duration();
    }
    return total;
}
}  // namespace

// The base is initialised before the member, so the durations are summed before the vector is
// moved from.
Sequence::Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> actions)
    : FiniteTimeAction(totalDuration(actions)), actions_(std::move(actions)) {}

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<FiniteTimeAction>> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}

void Sequence::start(Node* target) {
    FiniteTimeAction::start(target);
    current_ = 0;
    currentStart_ = 0.f;
    currentStarted_ = false;
}

void Sequence::update(float progress) {
    // With children of 1 and 3 seconds, progress 0.5 is second 2: the first child is finished and
    // the second gets (2 - 1) / 3, a third.
    const float now = progress * duration();
    // Each action starts when the previous one has ended (so a scale reads the scale the one
    // before it left), and every action that this step passes is finished, instant ones too.
    while (current_ < actions_.size()) {
        FiniteTimeAction& action = *actions_[current_];
        if (!currentStarted_) {
            action.start(target_);
            currentStarted_ = true;
        }
        const float end = currentStart_ + action.duration();
        // Full progress finishes the remaining children even if rounding leaves the time just
        // short of an end.
        if (progress >= 1.f || now >= end) {
            action.update(1.f);
            ++current_;
            currentStart_ = end;
            currentStarted_ = false;
            continue;
        }
        action.update(action.duration() > 0.f ? (now - currentStart_) / action.duration() : 1.f);
        break;
    }
}

std::unique_ptr<FiniteTimeAction> Sequence::cloneTimed() const {
    std::vector<std::unique_ptr<FiniteTimeAction>> copies;
    for (const auto& action : actions_) {
        copies.push_back(action->cloneTimed());
    }
    return std::make_unique<Sequence>(std::move(copies));
}

// Both the order and each child are reversed.
std::unique_ptr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<std::unique_ptr<FiniteTimeAction>> backwards;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        backwards.push_back((*it)->reverse());
    }
    return std::make_unique<Sequence>(std::move(backwards));
}

}  // namespace engine
