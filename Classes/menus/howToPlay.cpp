#include "menus/howToPlay.h"

std::unique_ptr<engine::Scene> howToPlay::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<howToPlay>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool howToPlay::init() { return true; }
