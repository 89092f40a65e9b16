/*
 * Builds the screen where the player picks the night or day levels of the current world, and
 * passes the choice on through clsMain. init places the back button and title before the two mode
 * buttons, because FitModeButton measures both to find the free space. A click on a mode stores
 * its name and fades to the level selection; back fades to the world selection.
 */
#include "menus/DriveInSelection.h"

#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "menus/MenuParts.h"
#include "services/SceneHolding.h"
#include "services/ScreenFit.h"
#include "services/ScreenName.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

constexpr float kFade = 1.f;
constexpr engine::Color3B kYellow{255, 255, 0};
constexpr int kStarsPerMode = 60;
// Design units kept free between a button and its neighbours or the screen's edge.
constexpr float kEdgeMargin = 4.f;

}  // namespace

std::unique_ptr<engine::Scene> DriveInSelection::scene() {
    return SceneHolding<DriveInSelection>();
}

bool DriveInSelection::init() {
    setBackKeyEnabled(true);
    visibleOrigin_ = clsMain::GetOrigin();
    visibleSize_ = clsMain::GetVisibleSize();
    const float u = clsMain::GetPictureScale();

    AddBackdrop(*this, "PlayMode.png", 0);

    MenuItem* back = AddButton(
        *this, "backWorldSelection.png", [this](MenuItem* sender) { backSelected(sender); }, 1);
    if (back == nullptr) {
        return false;
    }
    back->setScale(u);
    back->setPosition(VisibleRect::center().x,
                      visibleOrigin_.y + 0.55f * back->contentSize().height * u);
    back_ = back;

    auto title =
        engine::Label::create("WORLD: " + clsMain::ToString(clsMain::GetCurrentWorld()),
                              clsMain::GetFontName(), clsMain::GetFontScaleValue(150), kYellow);
    title->setScale(u);
    // The centre lies 0.6 of the title's scaled size in from the corner, so a title 200 wide
    // starts 20 from the left edge.
    title->setPosition(
        visibleOrigin_.x + 0.6f * title->contentSize().width * u,
        visibleOrigin_.y + visibleSize_.height - 0.6f * title->contentSize().height * u);
    title_ = addChild(std::move(title), 1);

    // The second button is not attempted if the first fails, and either failure makes init return
    // false.
    return AddModeButton("night", &DriveInSelection::nightClick, true) &&
           AddModeButton("day", &DriveInSelection::dayClick, false);
}

// `mode` names both the image and the star record: in world 2, "night" loads night.png and reads
// the key "world2night". LevelSelection builds the same key from the stored mode, so the spelling
// must match what ChooseMode is given.
bool DriveInSelection::AddModeButton(const char* mode, Handler handler, bool onLeft) {
    const std::string image = std::string(mode) + ".png";
    MenuItem* button = AddButton(
        *this, image, [this, handler](MenuItem* sender) { (this->*handler)(sender); }, 1);
    if (button == nullptr) {
        return false;
    }
    const float u = clsMain::GetPictureScale();
    const engine::Size size = button->contentSize();
    button->setScale(u);
    const float x = onLeft ? visibleOrigin_.x + 0.65f * size.width * u
                           : visibleOrigin_.x + visibleSize_.width - 0.65f * size.width * u;
    button->setPosition(x, visibleOrigin_.y + 0.45f * visibleSize_.height);
    FitModeButton(*button, onLeft);

    const std::string key = "world" + clsMain::ToString(clsMain::GetCurrentWorld()) + mode;
    auto badge = engine::Sprite::create("totalWorldStatus.png");
    auto label = engine::Label::create(
        clsMain::ToString(clsMain::GetStarCount(key)) + "/" + clsMain::ToString(kStarsPerMode),
        clsMain::GetFontName(), clsMain::GetFontScaleValue(120));
    label->setPosition(0.6f * badge->contentSize().width, 0.5f * badge->contentSize().height);
    badge->addChild(std::move(label));
    // Given in the button's unscaled units: as a child, the badge follows the scale the button has
    // already been fitted to.
    badge->setPosition(0.5f * size.width, 0.25f * size.height);
    button->addChild(std::move(badge));
    return true;
}

void DriveInSelection::FitModeButton(MenuItem& button, bool onLeft) {
    // Each button keeps to its own half of the screen, a finger's gap above the back button,
    // below the title; too wide or tall for that, it shrinks about the middle of its outer edge.
    const engine::Rect own = WorldRect(button);
    const engine::Rect room = VisibleRoom(kEdgeMargin);
    // The halves meet here with kEdgeMargin between them: on a visible width of 480 starting at 0,
    // the left button ends by 238 and the right one starts from 242.
    const float middle = visibleOrigin_.x + visibleSize_.width * 0.5f;
    const float bottom = back_ != nullptr ? WorldRect(*back_).maxY() + FingerGap() : room.minY();
    const float top = title_ != nullptr ? WorldRect(*title_).minY() - kEdgeMargin : room.maxY();
    const float left = onLeft ? room.minX() : middle + kEdgeMargin * 0.5f;
    const float right = onLeft ? middle - kEdgeMargin * 0.5f : room.maxX();
    // The outer edge is the fixed point, so shrinking draws the button away from the middle of the
    // screen and not off its border position.
    const engine::Vec2 anchor{onLeft ? own.minX() : own.maxX(), button.position().y};
    ApplyFit(button, FitGroup(own, anchor, {left, bottom, right - left, top - bottom}), anchor);
}

void DriveInSelection::ChooseMode(const char* mode) {
    clsMain::PlayButtonSound();
    // Stored before the fade is requested, because LevelSelection reads the mode for its heading,
    // star records and best times while it is being built.
    clsMain::SetCurrentDriveIn(mode);
    FadeToScreen(ScreenName::LevelSelection, kFade);
}

void DriveInSelection::dayClick(MenuItem*) {
    ChooseMode("day");
}
void DriveInSelection::nightClick(MenuItem*) {
    ChooseMode("night");
}

void DriveInSelection::backSelected(MenuItem*) {
    clsMain::PlayButtonSound();
    onBackKey();
}

void DriveInSelection::onBackKey() {
    clsMain::PlayButtonSound();
    FadeToScreen(ScreenName::WorldSelection, kFade);
}
