#include "menus/MainMenuScreen.h"

std::unique_ptr<engine::Scene> MainMenuScreen::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<MainMenuScreen>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool MainMenuScreen::init() { return true; }
