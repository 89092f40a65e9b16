#pragma once

#include <functional>
#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {
class MenuItemImage;
class Sprite;
}  // namespace engine

// The title screen: play, settings, controls, how-to-play, sharing and outside links, and a
// promotion panel that blocks the other buttons while it is open.
class MainMenuScreen : public engine::Layer {
public:
    using MenuItem = engine::MenuItemImage;

    // A scene holding a new MainMenuScreen layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();

    void playSelected(MenuItem* sender);
    void settingsSelected(MenuItem* sender);
    void controlsSelected(MenuItem* sender);
    void howtoplaySelected(MenuItem* sender);
    void tellafriend(MenuItem* sender);
    void shareScoreToFB(MenuItem* sender);
    void moreAppsWeb(MenuItem* sender);
    void CloseAd(MenuItem* sender);
    void MoreFromZorvu(MenuItem* sender);
    void Ad1Click(MenuItem* sender);
    // Closes the promotion panel when it is open, otherwise ends the application once the
    // quit confirmation (if any) says so.
    void onBackKey() override;
    // Asked before the back key ends the application from this screen; true goes on to quit.
    // A desktop window asks its player; without one (the phone's back key, headless runs) the
    // back key quits at once. An empty function takes the question away again.
    static void SetQuitConfirmation(std::function<bool()> ask);

    engine::Sprite* promoPanel = nullptr;

private:
    bool BuildStand();
    bool BuildLayerButtons();
    void AddContactLine();
    bool BuildPromoPanel();
    // Fits the contact line, the stand's column and the logo into the visible area, in that
    // order: each takes the room the previous ones leave.
    void FitToScreen();

    engine::Sprite* logo_ = nullptr;
    engine::Sprite* stand_ = nullptr;
    engine::Sprite* contact_ = nullptr;
    MenuItem* facebook_ = nullptr;
};
