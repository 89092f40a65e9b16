/*
 * Builds a hidden promotion panel and supplies the actions its buttons can run. Add only wires in
 * the handlers it is given, so showing the panel is left to the caller. The two opening actions
 * play the button sound, then hand over to HandleApp without touching the panel.
 */
#include "bridge/PromoPanel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "bridge/HandleApp.h"
#include "engine/Sprite.h"
#include "services/GameButton.h"
#include "services/ScreenFit.h"
#include "services/clsMain.h"

namespace PromoPanel {

engine::Sprite* Add(engine::Node& screen, int z, Handler close, Handler makersPage,
                    Handler advertisedApp) {
    const float u = clsMain::GetPictureScale();
    const engine::Vec2 origin = clsMain::GetOrigin();
    const engine::Size visible = clsMain::GetVisibleSize();

    auto made = engine::Sprite::create("alert1.png");
    made->setScale(u);
    // The offset from the top is 0.52 of the scaled height: a picture 200 high at scale 1.5 is
    // placed 156 below the edge.
    made->setPosition(origin.x + visible.width * 0.5f,
                      origin.y + visible.height - made->contentSize().height * 0.52f * u);
    made->setVisible(false);
    engine::Sprite* panel = screen.addChild(std::move(made), z);
    const engine::Size p = panel->contentSize();

    engine::MenuItemImage* cross = AddStillButton(*panel, "close_icon.png", std::move(close), 0);
    engine::MenuItemImage* more =
        AddButton(*panel, "more_from_zorvu.png", std::move(makersPage), 0);
    engine::MenuItemImage* store = AddButton(*panel, "googleplay.png", std::move(advertisedApp), 0);
    if (cross == nullptr || more == nullptr || store == nullptr) {
        return nullptr;
    }
    const engine::Size c = cross->contentSize();
    if (c.height > 0.f) {
        // c.height * u is the cross's height once the panel's scale applies. It is enlarged to a
        // finger's height but never shrunk: for a finger of 80 and u of 1, a height of 40 gives 2
        // and one of 120 stays at 1.
        cross->setScale(std::max(1.f, FingerHeight() / (c.height * u)));
    }
    cross->setPosition(c.width * cross->scaleX() * 0.55f,
                       p.height - c.height * cross->scaleY() * 0.55f);
    more->setPosition(more->contentSize().width * 0.55f, more->contentSize().height * 0.65f);
    store->setPosition(p.width - store->contentSize().width * 0.55f,
                       store->contentSize().height * 0.65f);
    return panel;
}

void Close(engine::Node* panel) {
    if (panel != nullptr) {
        panel->setVisible(false);
    }
    clsMain::PlayButtonSound();
}

void OpenMakersPage() {
    clsMain::PlayButtonSound();
    HandleApp::MoreAppsInWeb();
}

void OpenAdvertisedApp() {
    clsMain::PlayButtonSound();
    HandleApp::AdClick(1);
}

}  // namespace PromoPanel
