#include "gameplay/LoadingScreen.h"

#include "engine/Label.h"
#include "services/SceneHolding.h"
#include "services/ScreenName.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

// Sums of 1/60 s steps fall a hair short of the seconds they make.
constexpr float kStepSlack = 1e-4f;

}  // namespace

std::unique_ptr<engine::Scene> LoadingScreen::scene() {
    return SceneHolding<LoadingScreen>();
}

std::unique_ptr<engine::Scene> LoadingScreen::sceneAtOnce() {
    std::unique_ptr<engine::Scene> made = scene();
    for (engine::Node* child : made->children()) {
        if (auto* screen = dynamic_cast<LoadingScreen*>(child)) {
            screen->shownSeconds = 0.f;
        }
    }
    return made;
}

std::string LoadingScreen::LabelText(int world, int level, const std::string& driveIn) {
    return "LOADING " + clsMain::ToString(world) + " - " + clsMain::ToString(level) +
           (driveIn == "night" ? " - NIGHT" : " - DAY");
}

bool LoadingScreen::init() {
    isLabelShown = false;
    labelSeconds = 0.f;
    isLevelRequested = false;
    scheduleUpdate([this](float dt) { updateGame(dt); });
    auto label =
        engine::Label::create(LabelText(clsMain::GetCurrentWorld(), clsMain::GetCurrentLevel(),
                                        clsMain::GetCurrentDriveIn()),
                              clsMain::GetFontName(), clsMain::GetFontScaleValue(150));
    label->setScale(clsMain::GetPictureScale());
    label->setPosition(VisibleRect::center());
    addChild(std::move(label));
    return true;
}

void LoadingScreen::updateGame(float dt) {
    // A scene's first update runs before its first frame is drawn. Building the level then would
    // keep the previous screen frozen on display for the whole load, so the label gets its frame
    // first, and its time to be read, and the level is built after that.
    if (!isLabelShown) {
        isLabelShown = true;
        return;
    }
    labelSeconds += dt;
    if (isLevelRequested || labelSeconds + kStepSlack < shownSeconds) {
        return;
    }
    isLevelRequested = true;
    if (clsMain::GetLoadKey() == "GamePlay") {
        ShowScreen(ScreenName::GamePlay);
    }
}
