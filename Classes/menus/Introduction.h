#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

class Introduction : public engine::Layer {
public:
    // A scene holding a new Introduction layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();
};
