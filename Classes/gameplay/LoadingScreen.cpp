#include "gameplay/LoadingScreen.h"

std::unique_ptr<engine::Scene> LoadingScreen::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<LoadingScreen>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool LoadingScreen::init() { return true; }
