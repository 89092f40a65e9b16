/*
 * Builds a picture screen with a back button and fades to the main menu when the button or the
 * back key is used.
 */
#include "menus/howToPlay.h"

#include "menus/InfoScreenLayout.h"
#include "services/SceneHolding.h"
#include "services/ScreenName.h"
#include "services/clsMain.h"

namespace {

constexpr InfoScreenImages kImages{"howToPlayBG.png", "howToPlayText.png", "howToPlayFrame.png",
                                   "backHowToPlay.png"};

}  // namespace

std::unique_ptr<engine::Scene> howToPlay::scene() {
    return SceneHolding<howToPlay>();
}

bool howToPlay::init() {
    setBackKeyEnabled(true);
    engine::Sprite* panel = BuildInfoScreen(*this, kImages, true);
    // Without a back button init reports failure.
    return AddInfoBackButton(
               *this, kImages, [this](engine::MenuItemImage* sender) { backSelected(sender); },
               panel) != nullptr;
}

void howToPlay::backSelected(engine::MenuItemImage*) {
    // onBackKey plays the sound too, so the button sounds twice and the key once.
    clsMain::PlayButtonSound();
    onBackKey();
}

void howToPlay::onBackKey() {
    clsMain::PlayButtonSound();
    FadeToScreen(ScreenName::MainMenuScreen, 1.f);
}
