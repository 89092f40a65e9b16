#pragma once

#include "engine/Layer.h"
#include "menus/PagedCarousel.h"

namespace engine {
class MenuItemImage;
}

// A screen built around a paged carousel: its touches, its back key and its per-frame easing
// all go to the carousel; the screen says what a page holds and where back leads.
class CarouselScreen : public engine::Layer {
public:
    using MenuItem = engine::MenuItemImage;

    explicit CarouselScreen(PagedCarousel::ItemFactory getItem);

    void menuCloseCallback(MenuItem* sender);
    void updateGame(float dt);
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesMoved(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;
    void onTouchesCancelled(const engine::TouchList& touches) override;
    void onBackKey() override { GoBack(); }

    PagedCarousel& carousel() { return carousel_; }

protected:
    virtual void GoBack() = 0;

    PagedCarousel carousel_;
};
