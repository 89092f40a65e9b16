#include "menus/LevelSelection.h"

std::unique_ptr<engine::Scene> LevelSelection::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<LevelSelection>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool LevelSelection::init() { return true; }
