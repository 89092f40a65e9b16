#pragma once

#include <string>
#include <string_view>

#include "engine/Layer.h"
#include "menus/PagedCarousel.h"

namespace engine {
class MenuItemImage;
class Node;
}  // namespace engine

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
    // The back button at the bottom centre, tagged for the carousel's dispatch; false when it
    // cannot be made.
    bool AddBackButton(std::string_view image);
    // A star count in the top-right corner, its edge `edgeFraction` of its size from the
    // visible border.
    void AddStarBadge(const std::string& text, float edgeFraction);
    // Fits the pages between the title above, the back button (or `lowest`, a button standing
    // higher at the foot) below and the two arrows.
    void FitPagesBelow(const engine::Node* title, const engine::Node* lowest = nullptr);

    PagedCarousel carousel_;
    MenuItem* back_ = nullptr;
    // The screen's title image, which the pages keep below.
    engine::Node* title_ = nullptr;
};
