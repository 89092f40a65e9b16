#pragma once

#include <memory>

#include "engine/Scene.h"

// A new layer of the screen's class, set up; nullptr when its set-up fails.
template <class ScreenLayer>
std::unique_ptr<ScreenLayer> SetUpLayer() {
    auto layer = std::make_unique<ScreenLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

// Every screen is a scene holding one layer of the screen's own class. When the layer's set-up
// fails the scene opens empty.
template <class ScreenLayer>
std::unique_ptr<engine::Scene> SceneHolding() {
    auto scene = std::make_unique<engine::Scene>();
    if (auto layer = SetUpLayer<ScreenLayer>()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}
