#pragma once

#include <memory>

#include "engine/Scene.h"
#include "menus/CarouselScreen.h"

// The 20 levels of the current world and mode, ten a page, with locks and stars. A level
// button takes its own touches; a press starts the level through the loading screen.
class LevelSelection : public CarouselScreen {
public:
    static constexpr int kLevels = 20;

    // A scene holding a new LevelSelection layer.
    static std::unique_ptr<engine::Scene> scene();
    LevelSelection();
    bool init();

    std::unique_ptr<MenuItem> GetItem(int index);
    void menuAuthorClick(MenuItem* sender);

private:
    void AddTitles();
    void GoBack() override;
};
