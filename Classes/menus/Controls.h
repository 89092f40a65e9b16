#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

class Controls : public engine::Layer {
public:
    // A scene holding a new Controls layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();
};
