/*
 * Shows the settings panel with switches for music, effects, left-handed play and the ghost, and a
 * back button. The first three are pairs of pictures lying on one spot, of which ShowSwitches
 * leaves one visible; the ghost is a single button whose words change. A press changes the setting
 * in its service and then calls ShowSwitches, which reads the settings again, so the screen holds
 * no copy of them. init first creates the buttons, then spreads them, lifts them clear of the back
 * button and finally shows the current state.
 */
#include "menus/Options.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "menus/InfoScreenLayout.h"
#include "menus/MenuParts.h"
#include "services/GhostStore.h"
#include "services/Handedness.h"
#include "services/SceneHolding.h"
#include "services/ScreenFit.h"
#include "services/ScreenName.h"
#include "services/clsMain.h"

namespace {

constexpr InfoScreenImages kImages{"bgSettings.png", "SettingsText.png", "subBGSettingsScreen.png",
                                   "backSettingsScreen.png"};

}  // namespace

std::unique_ptr<engine::Scene> Options::scene() {
    return SceneHolding<Options>();
}

// The order matters: buttons hang on the panel, the spreading needs their first positions, and the
// lift needs both the spread column and the back button.
bool Options::init() {
    setBackKeyEnabled(true);
    engine::Sprite* panel = BuildInfoScreen(*this, kImages, true);
    if (panel == nullptr) {
        return false;
    }
    const engine::Size p = panel->contentSize();
    musicOnItem = AddButton(
        *panel, "musicon.png", [this](MenuItem* sender) { musicONSelected(sender); }, 1);
    musicOffItem = AddButton(
        *panel, "musicoff.png", [this](MenuItem* sender) { musicOFFSelected(sender); }, 1);
    fxOnItem = AddButton(
        *panel, "fxon.png", [this](MenuItem* sender) { fxONSelected(sender); }, 1);
    fxOffItem = AddButton(
        *panel, "fxoff.png", [this](MenuItem* sender) { fxOFFSelected(sender); }, 1);
    leftHandedOnItem = AddButton(
        *panel, "lefthanded_on.png", [this](MenuItem* sender) { leftHandedSelected(sender); }, 1);
    leftHandedOffItem = AddButton(
        *panel, "lefthanded_off.png", [this](MenuItem* sender) { leftHandedSelected(sender); }, 1);
    // The words are filled in by ShowSwitches at the end of init and after later presses.
    ghostItem = AddWordedButton(
        *panel, "", [this](MenuItem* sender) { ghostSelected(sender); }, 1);
    // One check for all seven, so that the layout, KeepColumnAbove and ShowSwitches can use the
    // pointers freely.
    if (musicOnItem == nullptr || musicOffItem == nullptr || fxOnItem == nullptr ||
        fxOffItem == nullptr || leftHandedOnItem == nullptr || leftHandedOffItem == nullptr ||
        ghostItem == nullptr) {
        return false;
    }
    musicOnItem->setPosition(p.width * 0.5f, p.height * 0.7f);
    musicOffItem->setPosition(p.width * 0.5f, p.height * 0.7f);
    // Each row sits 1.1 button heights below the one before. On a panel 400 high with buttons 50
    // high, the rows start at 280, 225, 170 and 115, before the spreading and lifting below.
    fxOnItem->setPosition(p.width * 0.5f, p.height * 0.7f - 1.1f * fxOnItem->contentSize().height);
    fxOffItem->setPosition(p.width * 0.5f,
                           p.height * 0.7f - 1.1f * fxOffItem->contentSize().height);
    for (MenuItem* item : {leftHandedOnItem, leftHandedOffItem}) {
        item->setPosition(p.width * 0.5f, p.height * 0.7f - 2.2f * item->contentSize().height);
    }
    // Steps by the height of the left-handed picture, not its own, so that the spacing continues
    // from the row above.
    ghostItem->setPosition(p.width * 0.5f,
                           p.height * 0.7f - 3.3f * leftHandedOnItem->contentSize().height);
    MenuItem* back = AddInfoBackButton(
        *this, kImages, [this](MenuItem* sender) { backSelected(sender); }, panel);
    if (back == nullptr) {
        return false;
    }
    // The switches a finger's height and gap apart on the panel as it was fitted; each state's
    // picture on the other's place.
    SpreadForFingers({musicOnItem, fxOnItem, leftHandedOnItem, ghostItem},
                     {{musicOnItem, musicOffItem},
                      {fxOnItem, fxOffItem},
                      {leftHandedOnItem, leftHandedOffItem}});
    // Comes after the spreading, since that decides how far down the column reaches.
    KeepColumnAbove(*back, *panel);
    ShowSwitches();
    return true;
}

// The distance is worked out on screen, from the bottom of the ghost button, the lowest of the
// column, to the top of BACK plus the gap. With BACK's top at 100, a gap of 20 and the ghost's
// bottom at 90, the column must rise by 30.
void Options::KeepColumnAbove(const engine::Node& back, const engine::Node& panel) {
    // Four switches a finger tall reach down to BACK on a short screen: the column then moves
    // up the board until it stands a finger's gap above it.
    const float reach = WorldRect(back).maxY() + FingerGap() - WorldRect(*ghostItem).minY();
    // The vertical scale from panel units to the screen. Positions are set in panel units, so a
    // rise of 30 at scale 0.5 becomes 60.
    const float panelScale = panel.nodeToWorldTransform().d;
    // A column already clear stays where it is, and a scale of zero would divide by zero.
    if (reach <= 0.f || panelScale <= 0.f) {
        return;
    }
    // Hidden pictures move too; otherwise a switch would jump when its other picture appears.
    for (MenuItem* item : {musicOnItem, musicOffItem, fxOnItem, fxOffItem, leftHandedOnItem,
                           leftHandedOffItem, ghostItem}) {
        item->setPosition(item->position().x, item->position().y + reach / panelScale);
    }
}

void Options::ShowSwitches() {
    const bool music = clsMain::IsMusicOn();
    // For music and effects the visible picture is the opposite of the state: the "off" one while
    // the setting is on, so it names what a press would bring. The left-handed pair below shows
    // the state itself.
    musicOffItem->setVisible(music);
    musicOnItem->setVisible(!music);
    const bool sound = clsMain::IsSoundOn();
    fxOffItem->setVisible(sound);
    fxOnItem->setVisible(!sound);
    const bool left = Handedness::IsLeftHanded();
    leftHandedOnItem->setVisible(left);
    leftHandedOffItem->setVisible(!left);
    SetButtonText(*ghostItem, GhostStore::IsShown() ? "GHOST: ON" : "GHOST: OFF");
}

void Options::ToggleMusic() {
    // The click obeys the effects switch as it was before the press.
    clsMain::PlayButtonSound();
    clsMain::SetMusic();
    // Reads the setting back from the service, so the picture follows what is in force.
    ShowSwitches();
}

void Options::ToggleSound() {
    clsMain::PlayButtonSound();
    clsMain::SetSound();
    ShowSwitches();
}

// Both pictures of a pair lead to the same toggle, so it does not matter which one was pressed.
void Options::musicONSelected(MenuItem*) {
    ToggleMusic();
}
void Options::musicOFFSelected(MenuItem*) {
    ToggleMusic();
}
void Options::fxONSelected(MenuItem*) {
    ToggleSound();
}
void Options::fxOFFSelected(MenuItem*) {
    ToggleSound();
}

void Options::leftHandedSelected(MenuItem*) {
    clsMain::PlayButtonSound();
    // One handler serves both pictures: the new value comes from the stored setting, not from the
    // sender.
    Handedness::SetLeftHanded(!Handedness::IsLeftHanded());
    ShowSwitches();
}

void Options::ghostSelected(MenuItem*) {
    clsMain::PlayButtonSound();
    GhostStore::SetShown(!GhostStore::IsShown());
    ShowSwitches();
}

void Options::backSelected(MenuItem*) {
    clsMain::PlayButtonSound();
    onBackKey();
}

void Options::onBackKey() {
    clsMain::PlayButtonSound();
    // Nothing is left to apply on leaving, because each press has already passed its change to the
    // service.
    FadeToScreen(ScreenName::MainMenuScreen, 1.f);
}
