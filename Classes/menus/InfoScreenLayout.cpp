#include "menus/InfoScreenLayout.h"

#include <algorithm>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "menus/MenuParts.h"
#include "services/ScreenFit.h"
#include "services/clsMain.h"

namespace {

constexpr int kTitleWidth = 260;
constexpr int kTitleHeight = 84;
constexpr int kPanelWidth = 588;
constexpr int kPanelHeight = 315;
// Design units kept free between the panel and the back button or the screen's sides.
constexpr float kEdgeMargin = 4.f;

}  // namespace

engine::Sprite* BuildInfoScreen(engine::Layer& layer, const InfoScreenImages& images,
                                bool withBackground, float ceiling) {
    if (withBackground) {
        AddBackdrop(layer, images.background, 0);
    }
    const engine::Vec2 origin = clsMain::GetOrigin();
    const engine::Size visible = clsMain::GetVisibleSize();
    const float x = origin.x + visible.width * 0.5f;

    engine::Sprite* title = AddStillImage(layer, images.title, kTitleWidth, kTitleHeight, 0);
    float titleY = origin.y + visible.height - visible.height * 0.15f;
    float titleDrop = 0.f;
    if (title != nullptr && ceiling > 0.f) {
        const float half = title->contentSize().height * 0.5f * title->scaleY();
        titleY = std::min(titleY, ceiling - kEdgeMargin - half);
    }
    if (title != nullptr) {
        title->setPosition(x, titleY);
        titleDrop = title->contentSize().height * 0.41f * title->scaleY();
    }

    engine::Sprite* panel = AddStillImage(layer, images.panel, kPanelWidth, kPanelHeight, 0);
    if (panel != nullptr) {
        // The panel's upper edge lies 0.41 title heights below the title's centre.
        panel->setPosition(
            x, titleY - titleDrop - panel->contentSize().height * 0.5f * panel->scaleY());
    }
    return panel;
}

namespace {

void FitInfoPanel(engine::Sprite& panel, const engine::MenuItemImage& back) {
    // The panel keeps its top edge below the title; where it would reach the back button or
    // the screen's sides it shrinks about the middle of that top edge.
    const engine::Rect own = SubtreeRect(panel);
    const engine::Rect room = VisibleRoom(kEdgeMargin);
    const float bottom = WorldRect(back).maxY() + kEdgeMargin;
    const engine::Vec2 topMiddle{panel.position().x, own.maxY()};
    const engine::Rect below{room.minX(), bottom, room.size.width, own.maxY() - bottom};
    ApplyFit(panel, FitGroup(own, topMiddle, below), topMiddle);
}

}  // namespace

engine::MenuItemImage* AddInfoBackButton(engine::Layer& layer, const InfoScreenImages& images,
                                         engine::MenuItemImage::Callback onBack,
                                         engine::Sprite* panel) {
    engine::MenuItemImage* back = AddButton(layer, images.back, std::move(onBack), 1);
    if (back == nullptr) {
        return nullptr;
    }
    const float u = clsMain::GetPictureScale();
    const engine::Vec2 origin = clsMain::GetOrigin();
    const engine::Size visible = clsMain::GetVisibleSize();
    back->setScale(u);
    back->setPosition(origin.x + visible.width * 0.5f,
                      origin.y + back->contentSize().height * 0.55f * u);
    if (panel != nullptr) {
        FitInfoPanel(*panel, *back);
    }
    return back;
}
