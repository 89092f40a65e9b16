/*
 * Connects a layer's input to its paged carousel and lays out the parts around the pages. Touches,
 * the frame update and the back button's click are forwarded to the carousel. The layout helpers
 * depend on order: FitPagesBelow measures the back button and arrows, so these must be in place
 * first, and AddStarBadge makes room for the title only if title_ is already set.
 */
#include "menus/CarouselScreen.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "services/GameButton.h"
#include "services/ScreenFit.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

// Design units kept free between the pages and their neighbours.
constexpr float kEdgeMargin = 4.f;

}  // namespace

// The carousel follows one finger: the first of each set.
CarouselScreen::CarouselScreen(PagedCarousel::ItemFactory getItem)
    : carousel_(*this, std::move(getItem)) {}

void CarouselScreen::menuCloseCallback(MenuItem* sender) {
    carousel_.menuCloseCallback(sender);
}

void CarouselScreen::updateGame(float dt) {
    carousel_.updateGame(dt);
}

void CarouselScreen::onTouchesBegan(const engine::TouchList& touches) {
    if (!touches.empty()) {
        carousel_.TouchBegan(touches.front()->location);
    }
}

void CarouselScreen::onTouchesMoved(const engine::TouchList& touches) {
    if (!touches.empty()) {
        carousel_.TouchMoved(touches.front()->location, touches.front()->previousLocation);
    }
}

void CarouselScreen::onTouchesEnded(const engine::TouchList& touches) {
    if (!touches.empty()) {
        carousel_.TouchEnded(touches.front()->location);
    }
}

void CarouselScreen::onTouchesCancelled(const engine::TouchList&) {
    carousel_.TouchCancelled();
}

bool CarouselScreen::AddBackButton(std::string_view image) {
    // The click goes through menuCloseCallback, so the carousel receives it and can tell this
    // button from others by the tag set below.
    MenuItem* back = AddButton(
        *this, image, [this](MenuItem* sender) { menuCloseCallback(sender); }, 1);
    if (back == nullptr) {
        return false;
    }
    const float u = clsMain::GetPictureScale();
    back->setTag(PagedCarousel::kBackTag);
    back->setScale(u);
    // The position is the button's centre: at a scaled height of 100 it lies 55 above the visible
    // bottom, leaving a gap of 5.
    back->setPosition(VisibleRect::center().x,
                      clsMain::GetOrigin().y + 0.55f * back->contentSize().height * u);
    back_ = back;
    return true;
}

// Starts from the whole visible room and pulls in the sides where a neighbour exists. With a
// finger gap of 10, a button ending at y 60 and a title starting at y 300, the pages get y 70 to
// 296. The sides move in only when both arrows exist.
void CarouselScreen::FitPagesBelow(const engine::Node* title, const engine::Node* lowest) {
    engine::Rect room = VisibleRoom(kEdgeMargin);
    float bottom = room.minY();
    float top = room.maxY();
    if (lowest == nullptr) {
        lowest = back_;
    }
    if (lowest != nullptr) {
        bottom = WorldRect(*lowest).maxY() + FingerGap();
    }
    if (title != nullptr) {
        top = WorldRect(*title).minY() - kEdgeMargin;
    }
    float left = room.minX();
    float right = room.maxX();
    if (carousel_.prevArrow() != nullptr && carousel_.nextArrow() != nullptr) {
        left = WorldRect(*carousel_.prevArrow()).maxX() + FingerGap();
        right = WorldRect(*carousel_.nextArrow()).minX() - FingerGap();
    }
    carousel_.FitPages({left, bottom, right - left, top - bottom});
}

void CarouselScreen::AddStarBadge(const std::string& text, float edgeFraction) {
    auto badge = engine::Sprite::create("totalWorldStatus.png");
    badge->setScale(clsMain::GetPictureScale());
    const engine::Size size = badge->contentSize();
    auto label =
        engine::Label::create(text, clsMain::GetFontName(), clsMain::GetFontScaleValue(120));
    // Placed in the badge's own unscaled units, because a child takes on its parent's scale.
    label->setPosition(0.6f * size.width, 0.5f * size.height);
    badge->addChild(std::move(label));
    const engine::Vec2 leftTop = VisibleRect::leftTop();
    badge->setPosition(
        leftTop.x + clsMain::GetVisibleSize().width - edgeFraction * size.width * badge->scaleX(),
        leftTop.y - edgeFraction * size.height * badge->scaleY());
    // On a wide screen the badge would reach over the title: it then shrinks about its
    // top-right corner until it stands clear of it.
    if (title_ != nullptr) {
        const engine::Rect own = WorldRect(*badge);
        const engine::Rect title = WorldRect(*title_);
        if (own.minX() < title.maxX() && own.minY() < title.maxY()) {
            const engine::Rect visible = VisibleRect::getVisibleRect();
            // The room ends at the badge's current right edge, so that edge can stay put. With the
            // title ending at x 400 and the badge spanning 380 to 480, the room is 404 to 480, 76
            // wide.
            const engine::Rect room{title.maxX() + kEdgeMargin, visible.minY(),
                                    own.maxX() - title.maxX() - kEdgeMargin, visible.size.height};
            const engine::Vec2 corner{own.maxX(), own.maxY()};
            ApplyFit(*badge, FitGroup(own, corner, room), corner);
        }
    }
    addChild(std::move(badge));
}
