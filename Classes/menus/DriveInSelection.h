#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

class DriveInSelection : public engine::Layer {
public:
    // A scene holding a new DriveInSelection layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();
};
