#pragma once

#include <memory>

#include "engine/Scene.h"
#include "menus/CarouselScreen.h"

// One world a page: worlds 1 to 3 with their locks and stars, and an inert fourth page. The
// world buttons take no touches themselves; the carousel finds the tapped one.
class WorldSelection : public CarouselScreen {
public:
    static constexpr int kPages = 4;

    // A scene holding a new WorldSelection layer.
    static std::unique_ptr<engine::Scene> scene();
    WorldSelection();
    bool init();

    std::unique_ptr<MenuItem> GetItem(int index);
    void menuAuthorClick(MenuItem* sender);
    bool isLocked(int index) const;

private:
    void AddTotalBadge();
    void GoBack() override;
    bool locked_[kPages] = {};
};
