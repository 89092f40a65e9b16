#pragma once

#include <memory>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {
class MenuItemImage;
class Node;
}  // namespace engine

// Day or night: the two level sets of the current world, each with its stars.
class DriveInSelection : public engine::Layer {
public:
    using MenuItem = engine::MenuItemImage;

    // A scene holding a new DriveInSelection layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();

    void dayClick(MenuItem* sender);
    void nightClick(MenuItem* sender);
    // The back button sounds once itself and once more through the back key's handler.
    void backSelected(MenuItem* sender);
    void onBackKey() override;

private:
    using Handler = void (DriveInSelection::*)(MenuItem*);
    bool AddModeButton(const char* mode, Handler handler, bool onLeft);
    void ChooseMode(const char* mode);
    void FitModeButton(MenuItem& button, bool onLeft);

    engine::Vec2 visibleOrigin_;
    engine::Size visibleSize_;
    MenuItem* back_ = nullptr;
    engine::Node* title_ = nullptr;
};
