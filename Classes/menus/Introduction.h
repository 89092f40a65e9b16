#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

// The splash screen: once its picture has been drawn, runs the one-time game initialisation and
// fades to the main menu.
class Introduction : public engine::Layer {
public:
    // A scene holding a new Introduction layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();
    void updateGame(float dt);

    // The picture has had its first frame on screen.
    bool isSplashShown = false;
    bool isGameInitialized = false;
    bool isMenuRequested = false;
};
