#include "menus/Introduction.h"

std::unique_ptr<engine::Scene> Introduction::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<Introduction>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool Introduction::init() { return true; }
