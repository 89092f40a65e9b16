#include "gameplay/LoadingScreen.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "gameplay/GamePlay.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"
#include "shell/SceneHolding.h"

std::unique_ptr<engine::Scene> LoadingScreen::scene() {
    return SceneHolding<LoadingScreen>();
}

std::string LoadingScreen::LabelText(int world, int level, const std::string& driveIn) {
    return "LOADING " + clsMain::ToString(world) + " - " + clsMain::ToString(level) +
           (driveIn == "night" ? " - NIGHT" : " - DAY");
}

bool LoadingScreen::init() {
    isLabelShown = false;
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

void LoadingScreen::updateGame(float) {
    // A scene's first update runs before its first frame is drawn. Building the level then would
    // keep the previous screen frozen on display for the whole load, so the label gets its frame
    // first and the level is built on the next one.
    if (!isLabelShown) {
        isLabelShown = true;
        return;
    }
    if (isLevelRequested) {
        return;
    }
    isLevelRequested = true;
    if (clsMain::GetLoadKey() == "GamePlay") {
        engine::Director::instance().replaceScene(GamePlay::scene());
    }
}
