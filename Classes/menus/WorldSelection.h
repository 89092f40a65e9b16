#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

class WorldSelection : public engine::Layer {
public:
    // A scene holding a new WorldSelection layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();
};
