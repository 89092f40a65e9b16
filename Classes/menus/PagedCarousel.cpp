/*
 * Shows items in a grid on pages the player can swipe, with three page nodes in a scaled container
 * whose tags 0, 1 and 2 name the left, centre and right slot. Turning a page only drops, retags
 * and builds nodes; updateGame then glides them to the slots of their tags while no finger is
 * down, which also draws back a strip shifted by a touch or a bounce. A release becomes either a
 * tap on a recorded button or a swipe. The tap handler must be set before IntializeData, because
 * buttons are recorded while their page is built.
 */
#include "menus/PagedCarousel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "services/DesignSize.h"
#include "services/GameButton.h"
#include "services/ScreenFit.h"
#include "services/clsMain.h"

namespace {

constexpr int kPageZ = 1;
constexpr int kItemMenuZ = 3;
constexpr int kContainerZ = 3;
constexpr int kIndicatorZ = 1;
constexpr int kArrowZ = 1;
// A release this close to the stroke anchor is no swipe.
constexpr float kSwipeThreshold = 2.f;
// A release this close to where the touch began is a tap.
constexpr int kTapSlop = 10;

std::unique_ptr<engine::Menu> MenuHolding(std::unique_ptr<engine::MenuItemImage> item) {
    auto menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->addItem(std::move(item));
    return menu;
}

}  // namespace

PagedCarousel::PagedCarousel(engine::Layer& owner, ItemFactory getItem)
    : owner_(owner), getItem_(std::move(getItem)) {
    visibleOrigin_ = clsMain::GetOrigin();
    visibleSize_ = clsMain::GetVisibleSize();
    bounceDistance_ = static_cast<int>(visibleSize_.width / 2.f);
}

void PagedCarousel::AddPageIndicator() {
    auto label = engine::Label::create("page", clsMain::GetFontName(),
                                       clsMain::GetFontScaleValue(100), engine::colors::white);
    const float u = clsMain::GetPictureScale();
    label->setScale(u);
    label->setPosition(
        visibleOrigin_.x + visibleSize_.width / 2.f,
        visibleOrigin_.y + visibleSize_.height - 0.6f * label->contentSize().height * u);
    indicator_ = owner_.addChild(std::move(label), kIndicatorZ);
}

void PagedCarousel::IntializeData(const CarouselLayout& layout) {
    layout_ = layout;
    itemCount_ = std::max(0, layout.itemCount);
    if (itemCount_ == 0) {
        return;
    }

    // The container covers the design window and scales about its centre, so the page in the
    // centre slot stays centred on every screen shape.
    auto container = std::make_unique<engine::Node>();
    container->setContentSize(kDesignSize);
    container->setAnchorPoint({0.5f, 0.5f});
    container->setPosition(kDesignSize.width / 2.f, kDesignSize.height / 2.f);
    container->setScale(clsMain::GetPictureScale());
    container_ = container.get();

    currentPage_ = 0;
    const int perPage = layout_.columns * layout_.rows;
    // Rounds up: 13 items on pages of 3 by 2 give 13 / 6 = 2 full pages and one more for the last
    // item. Columns and rows must be at least 1, as their product divides here.
    pageCount_ = itemCount_ / perPage + (itemCount_ % perPage > 0 ? 1 : 0);

    // Measured only, never shown; without its image the cells collapse onto one point.
    const auto probe = engine::Sprite::create(layout_.probeImage);
    const engine::Size probeSize =
        probe && probe->texture() ? probe->contentSize() : engine::Size{};
    cellWidth_ = static_cast<int>(probeSize.width * layout_.cellFactorX);
    cellHeight_ = static_cast<int>(probeSize.height * layout_.cellFactorY);
    // Half the distance from the first column to the last: 3 columns of 100 start at -100 and run
    // on to 0 and 100.
    firstCellX_ = layout_.centreColumns ? -(layout_.columns - 1) * cellWidth_ / 2.f : 0.f;

    // container_ must be set by now, as AddPage adds to it. The slots are worked out only below,
    // so these pages reach their places later, through updateGame or a rebuild by JumpTo.
    AddPage(-1, 0, kPageZ);
    AddPage(0, 1, kPageZ);
    AddPage(1, 2, kPageZ);
    owner_.addChild(std::move(container), kContainerZ);

    // The resting height is the layer's; inside the container it is measured from the
    // container's centre and shrunk by its scale.
    left_ = visibleOrigin_;
    // The slots end up two visible widths apart, so the side pages rest off screen: with the
    // origin at 0 and a width of 800, left is -1200, centre 400 and right 2000.
    left_.x = visibleOrigin_.x - 0.5f * visibleSize_.width;
    left_.y = ContainerY(layout_.restingY);
    const int spacing = static_cast<int>(visibleSize_.width + visibleSize_.width);
    left_.x = left_.x - visibleSize_.width;
    centre_ = {left_.x + spacing, left_.y};
    right_ = {centre_.x + spacing, left_.y};
}

float PagedCarousel::ContainerY(float layerY) const {
    // Undoes the container's scaling about its centre: with a design height of 480 and a scale of
    // 2, layer height 340 is 240 + 100 / 2 = 290 inside. The result holds only for the scale at
    // the time of the call.
    const float centre = kDesignSize.height / 2.f;
    return centre + (layerY - centre) / container_->scaleY();
}

engine::Rect PagedCarousel::CentrePageExtent() const {
    engine::Node* centrePage = page(1);
    if (centrePage == nullptr) {
        return {};
    }
    // The page may be on its way to a slot, so it is measured at rest in the centre and then put
    // back, which leaves its glide undisturbed.
    const engine::Vec2 was = centrePage->position();
    centrePage->setPosition(centre_);
    const engine::Rect extent = SubtreeRect(*centrePage);
    centrePage->setPosition(was);
    return extent;
}

void PagedCarousel::FitPages(const engine::Rect& room) {
    if (itemCount_ == 0) {
        return;
    }
    const engine::Rect extent = CentrePageExtent();
    if (extent.size.width <= 0.f || extent.size.height <= 0.f) {
        return;
    }
    const engine::Vec2 rest = container_->convertToWorldSpace(centre_);
    const GroupFit fit = FitGroup(extent, rest, room);
    if (fit.scale == 1.f && fit.shift.x == 0.f && fit.shift.y == 0.f) {
        return;
    }
    // The side slots keep their distance on screen, so they stay out of view.
    const float spacing = (right_.x - centre_.x) / fit.scale;
    // The spacing above makes up for this change of scale: 1600 at a fit of 0.8 becomes 2000, and
    // 2000 * 0.8 is 1600 again.
    container_->setScale(container_->scaleX() * fit.scale, container_->scaleY() * fit.scale);
    // Must follow setScale, because ContainerY divides by the container's new scale.
    const float y = ContainerY(rest.y + fit.shift.y);
    centre_.y = y;
    left_ = {centre_.x - spacing, y};
    right_ = {centre_.x + spacing, y};
    for (engine::Node* node : container_->children()) {
        node->setPosition(slotPosition(node->tag()));
    }
}

bool PagedCarousel::AddArrows() {
    if (itemCount_ == 0) {
        return true;
    }
    const float u = clsMain::GetPictureScale();
    const float y = visibleOrigin_.y + 0.43f * visibleSize_.height;
    auto callback = [this](engine::MenuItemImage* sender) { menuCloseCallback(sender); };

    auto prev = MakeButton("arrowleft.png", callback);
    auto next = MakeButton("arrowright.png", callback);
    if (!prev || !next) {
        return false;
    }
    prev->setTag(kPrevTag);
    prev->setScale(u);
    prev->setPosition(visibleOrigin_.x + prev->contentSize().width * u / 2.f, y);
    prevArrow_ = prev.get();
    owner_.addChild(MenuHolding(std::move(prev)), kArrowZ);

    next->setTag(kNextTag);
    next->setScale(u);
    next->setPosition(visibleOrigin_.x + visibleSize_.width - next->contentSize().width * 0.5f * u,
                      y);
    nextArrow_ = next.get();
    owner_.addChild(MenuHolding(std::move(next)), kArrowZ);
    return true;
}

std::unique_ptr<engine::Node> PagedCarousel::GetScene(int page) {
    auto node = std::make_unique<engine::Node>();
    node->setContentSize(kDesignSize);
    // The pages before the first and after the last are bare nodes, so all three slots are filled
    // at both ends too.
    if (page < 0 || page >= pageCount_) {
        return node;
    }
    const int perPage = layout_.columns * layout_.rows;
    const int first = page * perPage;
    // The last page may be short: with 13 items and 6 a page, page 2 has first 12 and last min(18,
    // 13) - 1 = 12.
    const int last = std::min(first + perPage, itemCount_) - 1;

    engine::Vec2 cursor{firstCellX_, 0.f};
    int column = 0;
    for (int index = first; index <= last; ++index) {
        Item button = getItem_(index);
        if (!button) {
            // A missing item takes no cell; the next one moves up into its place.
            continue;
        }
        button->setPosition(cursor);
        engine::MenuItemImage* raw = button.get();
        auto menu = MenuHolding(std::move(button));
        menu->setEnabled(layout_.itemsTakeTouches);
        node->addChild(std::move(menu), kItemMenuZ);
        if (onTap_) {
            tappable_.push_back({node.get(), raw});
        }
        ++column;
        if (column == layout_.columns) {
            // x was not advanced after the last column, so going back columns - 1 cells reaches
            // the first; y falls because the rows run downwards.
            cursor.x -= (layout_.columns - 1) * cellWidth_;
            cursor.y -= cellHeight_;
            column = 0;
        } else {
            cursor.x += cellWidth_;
        }
    }
    return node;
}

engine::Node* PagedCarousel::AddPage(int page, int slotTag, int z) {
    auto node = GetScene(page);
    node->setPosition(slotPosition(slotTag));
    return container_->addChild(std::move(node), z, slotTag);
}

void PagedCarousel::RemovePage(engine::Node* page) {
    if (page == nullptr) {
        return;
    }
    // The tap list holds bare pointers into this page, so its entries go before the page does.
    std::erase_if(tappable_, [page](const Tappable& t) { return t.page == page; });
    page->stopAllActions();
    page->unscheduleAll();
    container_->removeChild(page);
}

engine::Node* PagedCarousel::page(int slotTag) const {
    return container_ ? container_->childByTag(slotTag) : nullptr;
}

engine::Vec2 PagedCarousel::slotPosition(int slotTag) const {
    switch (slotTag) {
        case 0:
            return left_;
        case 1:
            return centre_;
        default:
            return right_;
    }
}

void PagedCarousel::updateGame(float dt) {
    elapsed_ += dt;
    if (static_cast<double>(elapsed_) < static_cast<double>(kStartDelay)) {
        return;
    }
    // Under a finger the strip follows TouchMoved; gliding at the same time would pull it back to
    // the slots.
    if (itemCount_ > 0 && !touching_) {
        for (engine::Node* node : container_->children()) {
            const engine::Vec2 target = slotPosition(node->tag());
            node->setPosition(TweenSpeeed(node->position().x, target.x), target.y);
        }
    }

    if (indicator_ != nullptr) {
        char text[32] = "";
        if (itemCount_ > 0) {
            std::snprintf(text, sizeof text, "%d / %d", currentPage_ + 1, pageCount_);
        }
        if (indicator_->string() != text) {
            indicator_->setString(text);
        }
    }

    if (prevArrow_ != nullptr && nextArrow_ != nullptr) {
        prevArrow_->setVisible(true);
        nextArrow_->setVisible(true);
        if (currentPage_ == 0) {
            prevArrow_->setVisible(false);
        } else if (currentPage_ + 1 == pageCount_) {
            nextArrow_->setVisible(false);
        }
    }
}

float PagedCarousel::TweenSpeeed(float current, float target) const {
    // Each call covers a fifth of the gap that is left: from 0 to 100 it goes 20, 36, 48.8. Once
    // the result is less than 1 from the target the cast gives 0 and the page snaps onto it.
    const float next = current + (target - current) * tweenFactor_;
    if (static_cast<int>(next - target) == 0) {
        return target;
    }
    return next;
}

void PagedCarousel::AddToScene(float dx) {
    if (itemCount_ == 0) {
        return;
    }
    for (engine::Node* node : container_->children()) {
        node->setPosition(node->position().x + dx, node->position().y);
    }
}

void PagedCarousel::SetTouchScrolMove() {
    if (itemCount_ == 0) {
        return;
    }
    const float d = touchEnd_.x - strokeAnchor_.x;
    if (d < -kSwipeThreshold) {
        SetNext();
    } else if (d > kSwipeThreshold) {
        SetPrev();
    }
    lastMoveDelta_ = 0.f;
    strokeAnchor_ = {};
    touchEnd_ = {};
    strokeDirection_ = 0.f;
}

void PagedCarousel::SetNext() {
    Turn(1);
}

void PagedCarousel::SetPrev() {
    Turn(-1);
}

// One page on (step 1) or back (step -1): the page leaving on the far side is dropped, the other
// two move one slot over and the page beyond is built into the freed slot. At an end the
// container bounces instead.
void PagedCarousel::Turn(int step) {
    if (itemCount_ == 0) {
        return;
    }
    // Going on from the last page shifts the strip left by the bounce distance, going back from
    // the first shifts it right; updateGame draws it home.
    if (currentPage_ == (step > 0 ? pageCount_ - 1 : 0)) {
        AddToScene(static_cast<float>(-step * bounceDistance_));
        return;
    }
    if (!soundSuppressed_) {
        clsMain::PlayScrollSound();
    }
    RemovePage(page(1 - step));
    // Both pages are looked up before either tag changes; after the retagging, a search for tag 1
    // could find the wrong one.
    engine::Node* centre = page(1);
    engine::Node* incoming = page(1 + step);
    if (centre != nullptr) {
        centre->setTag(1 - step);
    }
    if (incoming != nullptr) {
        incoming->setTag(1);
    }
    // currentPage_ is still the old page: from page 3 with step 1, page 5 goes into slot 2 and
    // then page 4 becomes current. Past an end GetScene gives an empty page.
    AddPage(currentPage_ + 2 * step, 1 + step, 0);
    currentPage_ += step;
}

void PagedCarousel::SetFirst() {
    JumpTo(0, kPageZ, static_cast<float>(bounceDistance_));
}

void PagedCarousel::SetLast() {
    JumpTo(pageCount_ - 1, 0, static_cast<float>(-bounceDistance_));
}

void PagedCarousel::JumpTo(int target, int z, float bounce) {
    if (itemCount_ == 0) {
        return;
    }
    if (!soundSuppressed_) {
        clsMain::PlayScrollSound();
    }
    while (!container_->children().empty()) {
        RemovePage(container_->children().front());
    }
    currentPage_ = target;
    AddPage(target - 1, 0, z);
    AddPage(target, 1, z);
    AddPage(target + 1, 2, z);
    // The new pages stand exactly in their slots, so this offset is what makes them slide in.
    AddToScene(bounce);
}

void PagedCarousel::menuCloseCallback(engine::MenuItemImage* sender) {
    clsMain::PlayButtonSound();
    switch (sender->tag()) {
        case kBackTag:
            if (goBack_) {
                goBack_();
            }
            break;
        case kFirstTag:
            SetFirst();
            break;
        case kPrevTag:
            SetPrev();
            break;
        case kNextTag:
            SetNext();
            break;
        case kLastTag:
            SetLast();
            break;
        default:
            break;
    }
}

void PagedCarousel::TouchBegan(engine::Vec2 location) {
    touching_ = true;
    touchBegin_ = location;
    strokeAnchor_ = touchBegin_;
}

void PagedCarousel::TouchMoved(engine::Vec2 location, engine::Vec2 previous) {
    touching_ = true;
    // A move against the stroke so far starts a new stroke where the finger turned, so only
    // the last stroke decides the swipe.
    const float d = location.x - previous.x;
    // With a touch that begins at 100, goes to 200 and then back to 190, the anchor moves to 200.
    // A release at 150 then measures -50 and turns to the next page, although the finger ended to
    // the right of where it began.
    if ((d < 0.f && strokeDirection_ > 0.f) || (d > 0.f && strokeDirection_ < 0.f)) {
        strokeAnchor_ = previous;
    }
    strokeDirection_ = location.x - strokeAnchor_.x;
    lastMoveDelta_ = location.x - previous.x;
    AddToScene(lastMoveDelta_);
}

void PagedCarousel::TouchEnded(engine::Vec2 location) {
    // Cleared first, so the pages glide again whatever the release turns out to be, and no member
    // is written after a tap handler has run.
    touching_ = false;
    if (onTap_ && Tap(location)) {
        return;
    }
    touchEnd_ = location;
    SetTouchScrolMove();
}

void PagedCarousel::TouchCancelled() {
    touching_ = false;
}

bool PagedCarousel::Tap(engine::Vec2 location) {
    // The casts truncate, so a distance of 9.9 still passes as a tap and 10 does not.
    const int dx = std::abs(static_cast<int>(location.x - touchBegin_.x));
    const int dy = std::abs(static_cast<int>(location.y - touchBegin_.y));
    if (dx >= kTapSlop || dy >= kTapSlop) {
        return false;
    }
    // The button's extent on screen: its content size under the container's scale.
    const float sx = container_->scaleX();
    const float sy = container_->scaleY();
    // Nothing here asks whether a button is enabled, so the handler must refuse disabled ones
    // itself.
    for (const Tappable& t : tappable_) {
        const engine::Vec2 corner = t.button->convertToWorldSpace({0.f, 0.f});
        const engine::Size size = t.button->contentSize();
        const float w = size.width * sx;
        const float h = size.height * sy;
        if (touchBegin_.x > corner.x && touchBegin_.x < corner.x + w && touchBegin_.y > corner.y &&
            touchBegin_.y < corner.y + h) {
            // The handler may leave the screen; nothing here is touched afterwards.
            onTap_(t.button);
            return true;
        }
    }
    return false;
}
