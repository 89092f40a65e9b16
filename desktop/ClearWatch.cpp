/*
 * Counts the frames in which something was hidden and keeps the first one's number and subject for
 * describe() to report.
 */
#include "ClearWatch.h"

#include "gameplay/LevelView.h"

void ClearWatch::sample(uint64_t frame) {
    const std::optional<LevelView> level = LevelView::Running();
    if (!level || !level->car()) {
        return;
    }
    // Frames without a level or a car return before this, so describe() stays empty if there were
    // no others.
    sawLevel_ = true;
    const char* what = nullptr;
    if (level->showingLot() && !level->lotClear()) {
        what = "the lot";
    } else if (level->playing() && !level->carClear()) {
        what = "the car";
    }
    if (what == nullptr) {
        return;
    }
    // Tests the count before raising it, so later hidden frames leave the first one's details
    // alone.
    if (hiddenFrames_++ == 0) {
        firstHidden_ = frame;
        firstWhat_ = what;
    }
}

std::string ClearWatch::describe() const {
    if (!sawLevel_) {
        return {};
    }
    if (hiddenFrames_ == 0) {
        return "the car and the lot stood clear of the HUD and the controls in every frame";
    }
    return "the HUD or a control hid the car or the lot in " + std::to_string(hiddenFrames_) +
           " frames, first " + firstWhat_ + " at frame " + std::to_string(firstHidden_);
}
