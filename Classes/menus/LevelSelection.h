#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "menus/PagedCarousel.h"

namespace engine {
class MenuItemImage;
}

// The 20 levels of the current world and mode, ten a page, with locks and stars. A level
// button takes its own touches; a press starts the level through the loading screen.
class LevelSelection : public engine::Layer {
public:
    using MenuItem = engine::MenuItemImage;
    static constexpr int kLevels = 20;

    // A scene holding a new LevelSelection layer.
    static std::unique_ptr<engine::Scene> scene();
    LevelSelection();
    bool init();

    std::unique_ptr<MenuItem> GetItem(int index);
    void menuAuthorClick(MenuItem* sender);
    void menuCloseCallback(MenuItem* sender);
    void updateGame(float dt);
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesMoved(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;
    void onTouchesCancelled(const engine::TouchList& touches) override;
    void onBackKey() override;

    PagedCarousel& carousel() { return carousel_; }

private:
    void AddTitles();
    bool AddBackButton();
    void AddStarBadge();
    void GoBack();

    PagedCarousel carousel_;
};
