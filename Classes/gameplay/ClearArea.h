#pragma once

#include <array>
#include <cstddef>

#include "engine/Geometry.h"

// The part of the screen that the HUD bar and the two controls leave free: the visible
// rectangle less a few covered rectangles, all in design units. The car and the lot are kept
// in it, so that no control or HUD box ever hides them.
class ClearArea {
public:
    static constexpr size_t kMaxCovered = 4;
    static constexpr size_t kMaxKept = 2;

    // A box to keep clear: wholly on the screen and off the covered parts, or (`onScreen`
    // false) only off the covered parts: wholly off the screen is fine then.
    struct Kept {
        engine::Rect box;
        bool onScreen = true;
    };

    ClearArea() = default;
    explicit ClearArea(engine::Rect room) : room_(room) {}
    // Adds a covered part; parts beyond kMaxCovered are dropped.
    void Cover(const engine::Rect& part);

    const engine::Rect& room() const { return room_; }
    // `box` lies wholly in the room and meets none of the covered parts (touching is clear).
    bool Holds(const engine::Rect& box) const;
    // Some covered part lies over `box`.
    bool Hides(const engine::Rect& box) const;
    // The least move that keeps every box (up to kMaxKept) as it asks; zero when they already
    // are. Where no move can, the one that leaves the least of them hidden.
    engine::Vec2 LeastShift(const Kept* kept, size_t count) const;
    engine::Vec2 LeastShift(const engine::Rect& box) const;

private:
    bool Keeps(const Kept& kept, engine::Vec2 move) const;
    // How much of a box is covered (or, asked to be on the screen, off it), square units.
    float HiddenArea(const Kept& kept, engine::Vec2 move) const;

    engine::Rect room_;
    std::array<engine::Rect, kMaxCovered> covered_{};
    size_t coveredCount_ = 0;
};
