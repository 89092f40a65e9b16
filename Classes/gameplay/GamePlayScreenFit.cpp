// The level's HUD and panels kept inside the visible area on every screen shape. Each group
// stays where its written place puts it when that fits; otherwise it shrinks about its anchor
// and moves the least that brings it in.
#include <algorithm>
#include <cmath>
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

void CollectButtons(engine::Node& node, std::vector<engine::MenuItemImage*>& buttons) {
    if (auto* button = dynamic_cast<engine::MenuItemImage*>(&node)) {
        buttons.push_back(button);
    }
    for (engine::Node* child : node.children()) {
        CollectButtons(*child, buttons);
    }
}

bool HoldsButton(const engine::Node& node) {
    if (dynamic_cast<const engine::MenuItemImage*>(&node) != nullptr) {
        return true;
    }
    const auto& children = node.children();
    return std::any_of(children.begin(), children.end(),
                       [](const engine::Node* child) { return HoldsButton(*child); });
}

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

    // The result board keeps its numbers and stars above the badge that slides in along the
    // bottom; the board's shadowed lower edge may pass behind the badge.
    if (levelCompletePanel != nullptr) {
        engine::Rect panelRoom = room;
        if (auto probe = engine::Sprite::create(kResultBadgeProbe)) {
            const float badgeTop =
                visibleOrigin.y + probe->contentSize().height * clsMain::GetPictureScale() * 1.01f;
            panelRoom.size.height = room.maxY() - (badgeTop + kEdgeMargin);
            panelRoom.origin.y = badgeTop + kEdgeMargin;
        }
        FitResultPanel(panelRoom);
    }
}

void GamePlay::FitResultPanel(const engine::Rect& panelRoom) {
    // Its buttons, top first, stand in a column of finger-sized buttons at the room's right
    // edge; the board takes the room the column leaves, shrinking as it must, the buttons not.
    std::vector<engine::MenuItemImage*> buttons;
    CollectButtons(*levelCompletePanel, buttons);
    std::sort(buttons.begin(), buttons.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->position().y > b->position().y;
    });
    const float height = FingerHeight();
    const float gap = FingerGap();
    float width = 0.f;
    for (const engine::MenuItemImage* button : buttons) {
        const engine::Size size = button->contentSize();
        if (size.height > 0.f) {
            width = std::max(width, height * size.width / size.height);
        }
    }

    const engine::Rect shadow = WorldRect(*levelCompletePanel);
    float lowest = shadow.maxY();
    for (const engine::Node* board : levelCompletePanel->children()) {
        for (const engine::Node* part : board->children()) {
            if (!HoldsButton(*part)) {
                lowest = std::min(lowest, SubtreeRect(*part).minY());
            }
        }
    }
    const engine::Rect extent{shadow.minX(), lowest, shadow.size.width, shadow.maxY() - lowest};
    engine::Rect boardRoom = panelRoom;
    if (!buttons.empty()) {
        boardRoom.size.width -= width + gap;
    }
    FitAboutPosition(*levelCompletePanel, extent, boardRoom);

    // The column stays clear of the HUD's pause button above it.
    float roomTop = panelRoom.maxY();
    if (pauseButton != nullptr) {
        roomTop = std::min(roomTop, WorldRect(*pauseButton).minY() - gap);
    }
    const float columnHeight = static_cast<float>(buttons.size()) * (height + gap) - gap;
    float top = (panelRoom.minY() + roomTop + columnHeight) * 0.5f;
    for (engine::MenuItemImage* button : buttons) {
        const engine::Node* menu = button->parent();
        const engine::AffineTransform toWorld = menu->nodeToWorldTransform();
        const float menuScale = std::hypot(toWorld.c, toWorld.d);
        const float h = button->contentSize().height;
        if (menuScale > 0.f && h > 0.f) {
            button->setScale(height / (h * menuScale));
        }
        button->setPosition(
            menu->convertToNodeSpace({panelRoom.maxX() - width * 0.5f, top - height * 0.5f}));
        top -= height + gap;
    }
    BuildClearArea();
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
