#include "menus/DriveInSelection.h"

std::unique_ptr<engine::Scene> DriveInSelection::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<DriveInSelection>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool DriveInSelection::init() { return true; }
