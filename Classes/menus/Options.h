#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {
class MenuItemImage;
}

// The settings screen: the music and sound-effect switches and the LEFT-HANDED setting. Of each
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
    // The back button sounds once itself and once more through the back key's handler.
    void backSelected(MenuItem* sender);
    void onBackKey() override;

    MenuItem* musicOnItem = nullptr;
    MenuItem* musicOffItem = nullptr;
    MenuItem* fxOnItem = nullptr;
    MenuItem* fxOffItem = nullptr;
    MenuItem* leftHandedOnItem = nullptr;
    MenuItem* leftHandedOffItem = nullptr;

private:
    void ToggleMusic();
    void ToggleSound();
    void ShowSwitches();
};
