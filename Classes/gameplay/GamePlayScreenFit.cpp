// The level's HUD and panels kept inside the visible area on every screen shape. Each group
// stays where its written place puts it when that fits; otherwise it shrinks about its anchor
// and moves the least that brings it in.
#include <algorithm>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "services/ScreenFit.h"
#include "services/clsMain.h"

namespace {

// Design units kept free between an element and the screen's edge or its neighbour.
constexpr float kEdgeMargin = 4.f;
// Every result badge image has this size; the badge itself is made only once the car parks.
constexpr const char* kResultBadgeProbe = "levelComplete_highScore.png";

void FitAboutPosition(engine::Node& node, const engine::Rect& extent, const engine::Rect& room) {
    const engine::Vec2 anchor = node.position();
    ApplyFit(node, FitGroup(extent, anchor, room), anchor);
}

}  // namespace

void GamePlay::FitToScreen() {
    const engine::Rect room = VisibleRoom(kEdgeMargin);
    FitHudRow();

    if (pauseLayer != nullptr) {
        FitAboutPosition(*pauseLayer, SubtreeRect(*pauseLayer), room);
    }
    if (levelFailedPanel != nullptr) {
        FitAboutPosition(*levelFailedPanel, SubtreeRect(*levelFailedPanel), room);
    }
    if (rateUsPanel != nullptr) {
        FitAboutPosition(*rateUsPanel, SubtreeRect(*rateUsPanel), room);
    }
    if (promoPanel != nullptr) {
        FitAboutPosition(*promoPanel, SubtreeRect(*promoPanel), room);
    }

    // The banner is a strip from edge to edge: too long, it shrinks about its left end.
    if (crashShadow != nullptr) {
        const engine::Rect banner = WorldRect(*crashShadow);
        const engine::Vec2 leftEnd{banner.minX(), crashShadow->position().y};
        ApplyFit(*crashShadow, FitGroup(banner, leftEnd, VisibleRoom(0.f)), leftEnd);
    }

    // The result board keeps its buttons, numbers and stars above the badge that slides in
    // along the bottom; the board's shadowed lower edge may pass behind the badge.
    if (levelCompletePanel != nullptr) {
        const engine::Rect shadow = WorldRect(*levelCompletePanel);
        float lowest = shadow.maxY();
        for (const engine::Node* board : levelCompletePanel->children()) {
            for (const engine::Node* part : board->children()) {
                lowest = std::min(lowest, SubtreeRect(*part).minY());
            }
        }
        const engine::Rect extent{shadow.minX(), lowest, shadow.size.width, shadow.maxY() - lowest};
        engine::Rect panelRoom = room;
        if (auto probe = engine::Sprite::create(kResultBadgeProbe)) {
            const float badgeTop =
                visibleOrigin.y + probe->contentSize().height * clsMain::GetPictureScale() * 1.01f;
            panelRoom.size.height = room.maxY() - (badgeTop + kEdgeMargin);
            panelRoom.origin.y = badgeTop + kEdgeMargin;
        }
        FitAboutPosition(*levelCompletePanel, extent, panelRoom);
    }
}

void GamePlay::FitHudRow() {
    // The three boxes between the help and pause buttons keep their centres; where they would
    // run into each other or into the buttons they shrink about their top edge's middle.
    if (helpButton == nullptr || pauseButton == nullptr || levelLabel == nullptr ||
        timeLabel == nullptr || lifeCarMiddle == nullptr) {
        return;
    }
    std::vector<engine::Node*> boxes = {levelLabel->parent(), lifeCarMiddle->parent()->parent(),
                                        timeLabel->parent()};
    std::sort(boxes.begin(), boxes.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->position().x < b->position().x;
    });
    const float left = WorldRect(*helpButton).maxX() + kEdgeMargin;
    const float right = WorldRect(*pauseButton).minX() - kEdgeMargin;
    float factor = 1.f;
    std::vector<float> centre, half;
    for (const engine::Node* box : boxes) {
        const engine::Rect r = WorldRect(*box);
        centre.push_back((r.minX() + r.maxX()) * 0.5f);
        half.push_back(r.size.width * 0.5f);
    }
    factor = std::min(factor, (centre.front() - left) / half.front());
    factor = std::min(factor, (right - centre.back()) / half.back());
    for (size_t i = 0; i + 1 < boxes.size(); ++i) {
        factor =
            std::min(factor, (centre[i + 1] - centre[i] - kEdgeMargin) / (half[i] + half[i + 1]));
    }
    if (factor >= 1.f || factor <= 0.f) {
        return;
    }
    for (engine::Node* box : boxes) {
        const engine::Rect r = WorldRect(*box);
        const engine::Vec2 topMiddle{(r.minX() + r.maxX()) * 0.5f, r.maxY()};
        ApplyFit(*box, GroupFit{factor, {}}, topMiddle);
    }
}
