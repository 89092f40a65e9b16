#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "menus/PagedCarousel.h"

namespace engine {
class MenuItemImage;
}

// One world a page: worlds 1 to 3 with their locks and stars, and an inert fourth page. The
// world buttons take no touches themselves; the carousel finds the tapped one.
class WorldSelection : public engine::Layer {
public:
    using MenuItem = engine::MenuItemImage;
    static constexpr int kPages = 4;

    // A scene holding a new WorldSelection layer.
    static std::unique_ptr<engine::Scene> scene();
    WorldSelection();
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
    bool isLocked(int index) const;

private:
    bool AddBackButton();
    void AddTotalBadge();
    void GoBack();

    PagedCarousel carousel_;
    bool locked_[kPages] = {};
};
