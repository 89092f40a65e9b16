#include "menus/Controls.h"

std::unique_ptr<engine::Scene> Controls::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<Controls>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool Controls::init() { return true; }
