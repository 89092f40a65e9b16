#include <memory>

#include "bridge/HandleApp.h"
#include "bridge/PromoPanel.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "services/ScreenName.h"
#include "services/clsMain.h"

// The pause layer, the HUD's pause and help buttons, the rate-us and promotion panels, the
// share button and the back key of a running level.

namespace {

constexpr const char* kRateKey = "rateusnow";
constexpr const char* kRateNotNow = "notnow";
constexpr const char* kRateNeverAsk = "neverask";
// Every third level offers a panel; the second of them offers the promotion instead.
constexpr int kOfferEvery = 3;
constexpr int kPromoOffer = 2;

// An inert button's pictures are drawn this much darker.
constexpr engine::Color3B kInertTint{110, 110, 110};

void Tint(engine::Node& node, engine::Color3B tint) {
    node.setColor(tint);
    for (engine::Node* child : node.children()) {
        Tint(*child, tint);
    }
}

void SetEnabled(engine::MenuItemImage* item, bool enabled) {
    if (item != nullptr) {
        item->setEnabled(enabled);
    }
}

void SetShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

bool IsShown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

}  // namespace

void GamePlay::PauseGame() {
    SetEnabled(pauseButton, false);
    SetEnabled(helpButton, false);
    isPlaying = false;
}

void GamePlay::ResumeGame() {
    SetEnabled(pauseButton, true);
    SetEnabled(helpButton, true);
    isPlaying = !HasEnded();
}

void GamePlay::ShowHudButtonsAsTheyAct() {
    // Both act only while the level plays (their handlers ask) and the pause layer has not
    // disabled them.
    for (MenuItem* button : {helpButton, pauseButton}) {
        if (button != nullptr) {
            Tint(*button, isPlaying && button->isEnabled() ? engine::colors::white : kInertTint);
        }
    }
}

bool GamePlay::HasEnded() const {
    return levelFailed || levelCompleted;
}

// Closing a panel lets play go on, unless the level has ended or the pause layer is up: then
// only resume lets it go on.
void GamePlay::PlayOnAfterPanel() {
    isPlaying = !HasEnded() && !IsShown(pauseLayer);
}

void GamePlay::PauseTouch(MenuItem*) {
    if (!isPlaying) {
        return;
    }
    clsMain::PlayButtonSound();
    PauseGame();
    SetShown(pauseLayer, true);
}

void GamePlay::ResumePauseTouch(MenuItem*) {
    clsMain::PlayButtonSound();
    ResumeGame();
    SetShown(pauseLayer, false);
}

void GamePlay::musicONSelected(MenuItem*) {
    clsMain::PlayButtonSound();
    clsMain::SetMusic();
    const bool on = clsMain::IsMusicOn();
    SetShown(musicOffItem, on);
    SetShown(musicOnItem, !on);
}

void GamePlay::musicOFFSelected(MenuItem* sender) {
    musicONSelected(sender);
}

void GamePlay::fxONSelected(MenuItem*) {
    // Every effect still sounding stops with the switch, the engine loop too; the loop comes
    // back by itself once the car moves again. The press's own click still sounds.
    if (clsMain::IsSoundOn()) {
        clsMain::StopAllEffects();
    }
    clsMain::PlayButtonSound();
    clsMain::SetSound();
    const bool on = clsMain::IsSoundOn();
    SetShown(fxOffItem, on);
    SetShown(fxOnItem, !on);
}

void GamePlay::fxOFFSelected(MenuItem* sender) {
    fxONSelected(sender);
}

void GamePlay::MenuPauseTouch(MenuItem*) {
    // While the result still counts up, a tap only hurries it to the end.
    if (levelCompleted && !scoreCountDone) {
        scoreCountSkip = true;
        return;
    }
    clsMain::PlayButtonSound();
    clsMain::SetIsStartedGame(false);
    clsMain::SetIsInGamePlay(false);
    clsMain::SetBGMusic();
    clsMain::StopAllEffects();
    isPlaying = false;
    FadeToScreen(ScreenName::LevelSelection, 1.f);
}

void GamePlay::HelpTouch(MenuItem*) {
    if (!isPlaying) {
        return;
    }
    clsMain::PlayButtonSound();
    ShowControlsHelp();
}

void GamePlay::ShowControlsHelp() {
    if (controlsHelpCreated) {
        SetShown(controlsHelpLayer, true);
        return;
    }
    // The in-gameplay flag is set, so the help comes in its in-level form.
    std::unique_ptr<engine::Layer> help = BuildScreenLayer(ScreenName::Controls);
    if (!help) {
        return;
    }
    // The level's back key closes the help, so the two never both act on one press.
    help->setBackKeyEnabled(false);
    controlsHelpLayer = addChild(std::move(help));
    controlsHelpLayer->setVisible(true);
    controlsHelpCreated = true;
}

void GamePlay::RateUs(MenuItem*) {
    if (levelCompleted && !scoreCountDone) {
        scoreCountSkip = true;
        return;
    }
    clsMain::PlayButtonSound();
    HandleApp::Rateus();
    clsMain::SaveData(kRateKey, kRateNeverAsk);
    SetShown(rateUsPanel, false);
    PlayOnAfterPanel();
}

void GamePlay::RateUsNotNow(MenuItem*) {
    clsMain::PlayButtonSound();
    clsMain::SaveData(kRateKey, kRateNotNow);
    SetShown(rateUsPanel, false);
    PlayOnAfterPanel();
}

void GamePlay::RateUsNeverAsk(MenuItem*) {
    clsMain::PlayButtonSound();
    clsMain::SaveData(kRateKey, kRateNeverAsk);
    SetShown(rateUsPanel, false);
    PlayOnAfterPanel();
}

void GamePlay::CloseAd(MenuItem*) {
    PromoPanel::Close(promoPanel);
    PlayOnAfterPanel();
}

void GamePlay::MoreFromZorvu(MenuItem*) {
    PromoPanel::OpenMakersPage();
}

void GamePlay::Ad1Click(MenuItem*) {
    PromoPanel::OpenAdvertisedApp();
}

void GamePlay::shareScoreToFB(MenuItem*) {
    clsMain::PlayButtonSound();
    HandleApp::PostToFacebook(shareText);
}

void GamePlay::onBackKey() {
    // The failed and result panels are left only by their own buttons.
    if (HasEnded()) {
        return;
    }
    if (IsShown(controlsHelpLayer)) {
        // Only the help goes; the level runs on beneath it.
        controlsHelpLayer->onBackKey();
        return;
    }
    if (IsShown(promoPanel)) {
        // As its close button does: a level left halted here would have no way on on screen.
        CloseAd(nullptr);
        return;
    }
    // Clearing the started flag makes resume run the opening sequence again; it opens where
    // the drive was left, not at the car's start.
    if (clsMain::GetIsStartedGame()) {
        pausedMapOffset = engine::Vec2(clsMain::GetMapX(), clsMain::GetMapY());
    }
    clsMain::SetIsStartedGame(false);
    PauseGame();
    SetShown(pauseLayer, true);
}

void GamePlay::OfferPanelForLevel() {
    const int level = clsMain::GetCurrentLevel();
    if (level % kOfferEvery != 0) {
        return;
    }
    if (level / kOfferEvery == kPromoOffer) {
        SetShown(promoPanel, true);
        isPlaying = false;
        return;
    }
    if (clsMain::GetData(kRateKey) != kRateNeverAsk) {
        SetShown(rateUsPanel, true);
        isPlaying = false;
    }
}
