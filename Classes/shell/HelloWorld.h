#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

// The bootstrap layer: on its first frame it hands over to the introduction (or first to the
// host's start-up notice), once per process.
class HelloWorld : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> scene();
    bool init();
    void updateGame(float dt);

    // Set by the first hand-over; a new game runtime clears it, so its bootstrap hands over again.
    static bool isExitedHellowWorld;
};
