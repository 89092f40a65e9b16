#include "menus/CarouselScreen.h"

// The carousel follows one finger: the first of each set.
CarouselScreen::CarouselScreen(PagedCarousel::ItemFactory getItem)
    : carousel_(*this, std::move(getItem)) {}

void CarouselScreen::menuCloseCallback(MenuItem* sender) {
    carousel_.menuCloseCallback(sender);
}

void CarouselScreen::updateGame(float dt) {
    carousel_.updateGame(dt);
}

void CarouselScreen::onTouchesBegan(const engine::TouchList& touches) {
    if (!touches.empty()) {
        carousel_.TouchBegan(touches.front()->location);
    }
}

void CarouselScreen::onTouchesMoved(const engine::TouchList& touches) {
    if (!touches.empty()) {
        carousel_.TouchMoved(touches.front()->location, touches.front()->previousLocation);
    }
}

void CarouselScreen::onTouchesEnded(const engine::TouchList& touches) {
    if (!touches.empty()) {
        carousel_.TouchEnded(touches.front()->location);
    }
}

void CarouselScreen::onTouchesCancelled(const engine::TouchList&) {
    carousel_.TouchCancelled();
}
