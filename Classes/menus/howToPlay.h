#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {
class MenuItemImage;
}

// The picture that explains the game.
class howToPlay : public engine::Layer {
public:
    // A scene holding a new howToPlay layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();

    void backSelected(engine::MenuItemImage* sender);
    void onBackKey() override;
};
