#include "menus/WorldSelection.h"

std::unique_ptr<engine::Scene> WorldSelection::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<WorldSelection>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool WorldSelection::init() { return true; }
