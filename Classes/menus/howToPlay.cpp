#include "menus/howToPlay.h"

#include "engine/Director.h"
#include "menus/InfoScreenLayout.h"
#include "menus/MainMenuScreen.h"
#include "services/clsMain.h"

namespace {

constexpr InfoScreenImages kImages{"howToPlayBG.png", "howToPlayText.png", "howToPlayFrame.png",
                                   "backHowToPlay.png", "backHowToPlayclick.png"};

}  // namespace

std::unique_ptr<engine::Scene> howToPlay::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<howToPlay>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

bool howToPlay::init() {
    setBackKeyEnabled(true);
    BuildInfoScreen(*this, kImages, true);
    return AddInfoBackButton(*this, kImages, [this](engine::MenuItemImage* sender) {
               backSelected(sender);
           }) != nullptr;
}

void howToPlay::backSelected(engine::MenuItemImage*) {
    clsMain::PlayButtonSound();
    onBackKey();
}

void howToPlay::onBackKey() {
    clsMain::PlayButtonSound();
    engine::Director::instance().replaceSceneWithFade(MainMenuScreen::scene(), 1.f);
}
