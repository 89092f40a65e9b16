#pragma once

#include <memory>

#include "engine/Scene.h"
#include "menus/CarouselScreen.h"
#include "services/clsMain.h"

// The 20 levels of the current world and mode, ten a page, with locks and stars. A level
// button takes its own touches; a press starts the level through the loading screen, or, with
// WATCH on, shows the level's proven drive.
class LevelSelection : public CarouselScreen {
public:
    static constexpr int kLevels = clsMain::kLevelsPerWorld;

    // A scene holding a new LevelSelection layer.
    static std::unique_ptr<engine::Scene> scene();
    LevelSelection();
    bool init();

    std::unique_ptr<MenuItem> GetItem(int index);
    void menuAuthorClick(MenuItem* sender);
    // WATCH: while it is on, a level pressed plays the pack's proven drive of it as a ghost.
    void watchSelected(MenuItem* sender);
    bool IsWatching() const { return watching_; }

    MenuItem* watchItem = nullptr;

private:
    void AddTitles();
    bool AddWatchButton();
    bool watching_ = false;
    bool watchAboveBack_ = false;
    void GoBack() override;
};
