#include "menus/Options.h"

std::unique_ptr<engine::Scene> Options::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<Options>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool Options::init() { return true; }
