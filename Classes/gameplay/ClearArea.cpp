#include "gameplay/ClearArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Touching counts as clear; this much overlap is rounding, not cover.
constexpr float kTolerance = 0.01f;
// A box moved off a covered part stops this far from its edge, so that rounding in the
// placement that follows cannot bring it back over the edge.
constexpr float kGap = 0.25f;
// Per box and axis: the room's two edges and both sides of every covered part; and no move.
constexpr size_t kCandidates = 1 + ClearArea::kMaxKept * (2 + 2 * ClearArea::kMaxCovered);

float OverlapLength(float aMin, float aMax, float bMin, float bMax) {
    return std::max(0.f, std::min(aMax, bMax) - std::max(aMin, bMin));
}

engine::Rect Moved(const engine::Rect& box, engine::Vec2 by) {
    return {box.origin.x + by.x, box.origin.y + by.y, box.size.width, box.size.height};
}

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    return OverlapLength(a.minX(), a.maxX(), b.minX(), b.maxX()) *
           OverlapLength(a.minY(), a.maxY(), b.minY(), b.maxY());
}

}  // namespace

void ClearArea::Cover(const engine::Rect& part) {
    if (coveredCount_ < covered_.size()) {
        covered_[coveredCount_++] = part;
    }
}

bool ClearArea::Hides(const engine::Rect& box) const {
    for (size_t i = 0; i < coveredCount_; ++i) {
        const engine::Rect& c = covered_[i];
        if (OverlapLength(box.minX(), box.maxX(), c.minX(), c.maxX()) > kTolerance &&
            OverlapLength(box.minY(), box.maxY(), c.minY(), c.maxY()) > kTolerance) {
            return true;
        }
    }
    return false;
}

bool ClearArea::Holds(const engine::Rect& box) const {
    return box.minX() >= room_.minX() - kTolerance && box.maxX() <= room_.maxX() + kTolerance &&
           box.minY() >= room_.minY() - kTolerance && box.maxY() <= room_.maxY() + kTolerance &&
           !Hides(box);
}

bool ClearArea::Keeps(const Kept& kept, engine::Vec2 move) const {
    const engine::Rect box = Moved(kept.box, move);
    return kept.onScreen ? Holds(box) : !Hides(box);
}

float ClearArea::HiddenArea(const Kept& kept, engine::Vec2 move) const {
    const engine::Rect box = Moved(kept.box, move);
    float hidden = kept.onScreen ? box.size.width * box.size.height - OverlapArea(box, room_) : 0.f;
    for (size_t i = 0; i < coveredCount_; ++i) {
        hidden += OverlapArea(box, covered_[i]);
    }
    return hidden;
}

engine::Vec2 ClearArea::LeastShift(const engine::Rect& box) const {
    const Kept kept{box, true};
    return LeastShift(&kept, 1);
}

engine::Vec2 ClearArea::LeastShift(const Kept* kept, size_t count) const {
    count = std::min(count, kMaxKept);
    bool kept_already = true;
    for (size_t k = 0; k < count; ++k) {
        kept_already = kept_already && Keeps(kept[k], {});
    }
    if (kept_already) {
        return {};
    }
    // The nearest place that keeps them has each box edge either where it is or against an
    // edge of the room or of a covered part, so those moves per axis are the only ones to try.
    std::array<float, kCandidates> xs{};
    std::array<float, kCandidates> ys{};
    size_t n = 1;
    for (size_t k = 0; k < count; ++k) {
        const engine::Rect& b = kept[k].box;
        xs[n] = room_.minX() - b.minX();
        ys[n++] = room_.minY() - b.minY();
        xs[n] = room_.maxX() - b.maxX();
        ys[n++] = room_.maxY() - b.maxY();
        for (size_t i = 0; i < coveredCount_; ++i) {
            const engine::Rect& c = covered_[i];
            xs[n] = c.maxX() - b.minX() + kGap;
            ys[n++] = c.maxY() - b.minY() + kGap;
            xs[n] = c.minX() - b.maxX() - kGap;
            ys[n++] = c.minY() - b.maxY() - kGap;
        }
    }
    engine::Vec2 best;
    float bestHidden = std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            const engine::Vec2 move{xs[i], ys[j]};
            float hidden = 0.f;
            for (size_t k = 0; k < count; ++k) {
                hidden += Keeps(kept[k], move) ? 0.f : HiddenArea(kept[k], move);
            }
            const float distance = std::hypot(move.x, move.y);
            if (hidden < bestHidden || (hidden == bestHidden && distance < bestDistance)) {
                best = move;
                bestHidden = hidden;
                bestDistance = distance;
            }
        }
    }
    return best;
}
