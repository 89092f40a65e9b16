#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {
class MenuItemImage;
class Node;
}  // namespace engine

// The settings screen: the music and sound-effect switches, the LEFT-HANDED setting and the
// GHOST switch. Of each
// pair of items only the one that turns the switch the other way is shown.
class Options : public engine::Layer {
public:
    using MenuItem = engine::MenuItemImage;

    // A scene holding a new Options layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();

    void musicONSelected(MenuItem* sender);
    void musicOFFSelected(MenuItem* sender);
    void fxONSelected(MenuItem* sender);
    void fxOFFSelected(MenuItem* sender);
    // Either item turns the LEFT-HANDED setting the other way; the one shown says how it is.
    void leftHandedSelected(MenuItem* sender);
    // Turns the ghost of the best drive on or off; the button says how it is.
    void ghostSelected(MenuItem* sender);
    // The back button sounds once itself and once more through the back key's handler.
    void backSelected(MenuItem* sender);
    void onBackKey() override;

    MenuItem* musicOnItem = nullptr;
    MenuItem* musicOffItem = nullptr;
    MenuItem* fxOnItem = nullptr;
    MenuItem* fxOffItem = nullptr;
    MenuItem* leftHandedOnItem = nullptr;
    MenuItem* leftHandedOffItem = nullptr;
    MenuItem* ghostItem = nullptr;

private:
    void ToggleMusic();
    void ToggleSound();
    void ShowSwitches();
    void KeepColumnAbove(const engine::Node& back, const engine::Node& panel);
};
