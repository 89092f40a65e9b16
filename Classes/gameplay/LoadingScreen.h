#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

class LoadingScreen : public engine::Layer {
public:
    // A scene holding a new LoadingScreen layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();
};
