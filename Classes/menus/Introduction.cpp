#include "menus/Introduction.h"

#include "menus/MenuParts.h"
#include "services/SceneHolding.h"
#include "services/ScreenName.h"
#include "services/clsMain.h"

std::unique_ptr<engine::Scene> Introduction::scene() {
    return SceneHolding<Introduction>();
}

bool Introduction::init() {
    scheduleUpdate([this](float dt) { updateGame(dt); });
    AddBackdrop(*this, "intro.png", 0);
    isSplashShown = false;
    isGameInitialized = false;
    isMenuRequested = false;
    return true;
}

void Introduction::updateGame(float) {
    // The first update runs before the first frame is drawn: the splash gets that frame, and the
    // catalogue is read on the next one, with the picture already on screen.
    if (!isSplashShown) {
        isSplashShown = true;
        return;
    }
    // The callback keeps running through the fade, so each step is guarded to run once.
    if (!isGameInitialized) {
        isGameInitialized = true;
        clsMain::InitializeGame();
    }
    if (!isMenuRequested) {
        isMenuRequested = true;
        FadeToScreen(ScreenName::MainMenuScreen, 1.f);
    }
}
