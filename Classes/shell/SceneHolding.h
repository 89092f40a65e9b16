#pragma once

#include <memory>

#include "engine/Scene.h"

// Every screen is a scene holding one layer of the screen's own class. When the layer's set-up
// fails the scene opens empty.
template <class ScreenLayer>
std::unique_ptr<engine::Scene> SceneHolding() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<ScreenLayer>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}
