#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

// The splash screen: runs the one-time game initialisation on its first frame and fades to the
// main menu.
class Introduction : public engine::Layer {
public:
    // A scene holding a new Introduction layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();
    void updateGame(float dt);

    bool isGameInitialized = false;
    bool isMenuRequested = false;
};
