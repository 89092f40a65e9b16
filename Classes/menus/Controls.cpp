#include "menus/Controls.h"

#include "engine/Sprite.h"
#include "menus/InfoScreenLayout.h"
#include "services/Handedness.h"
#include "services/SceneHolding.h"
#include "services/ScreenName.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

// The bar along the top of a level's screen.
constexpr const char* kHudBar = "levelStatusBG.png";
constexpr InfoScreenImages kImages{"controlsBG.png", "controlsText.png", "controlsFrame.png",
                                   "backControlsScreen.png"};
// The picture shows the controls where the level puts them.
constexpr InfoScreenImages kLeftHandedImages{"controlsBG.png", "controlsText.png",
                                             "controlsFrameLeft.png", "backControlsScreen.png"};

}  // namespace

std::unique_ptr<engine::Scene> Controls::scene() {
    return SceneHolding<Controls>();
}

std::unique_ptr<Controls> Controls::create() {
    return SetUpLayer<Controls>();
}

bool Controls::init() {
    setBackKeyEnabled(true);
    // In a level the HUD's bar stays shown along the top: the help's title keeps below it.
    const bool inLevel = clsMain::GetIsInGamePlay();
    float ceiling = 0.f;
    if (inLevel) {
        const auto bar = engine::Sprite::create(kHudBar);
        ceiling = VisibleRect::leftTop().y - bar->contentSize().height * clsMain::GetPictureScale();
    }
    const InfoScreenImages& images = Handedness::IsLeftHanded() ? kLeftHandedImages : kImages;
    engine::Sprite* panel = BuildInfoScreen(*this, images, !inLevel, ceiling);
    return AddInfoBackButton(
               *this, images, [this](engine::MenuItemImage* sender) { backSelected(sender); },
               panel) != nullptr;
}

void Controls::backSelected(engine::MenuItemImage*) {
    clsMain::PlayButtonSound();
    onBackKey();
}

void Controls::onBackKey() {
    clsMain::PlayButtonSound();
    if (clsMain::GetIsInGamePlay()) {
        setVisible(false);
        return;
    }
    FadeToScreen(ScreenName::MainMenuScreen, 1.f);
}
