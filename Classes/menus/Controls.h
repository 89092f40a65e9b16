#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {
class MenuItemImage;
}

// The picture that explains the driving controls. Inside a level (the in-gameplay flag set)
// it leaves out its background, sits over the running level and hides itself on back.
class Controls : public engine::Layer {
public:
    // A scene holding a new Controls layer.
    static std::unique_ptr<engine::Scene> scene();
    // A new Controls layer on its own, for the level's help button; nullptr when it cannot be
    // built.
    static std::unique_ptr<Controls> create();
    bool init();

    void backSelected(engine::MenuItemImage* sender);
    void onBackKey() override;
};
