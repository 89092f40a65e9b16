#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Label;
class Layer;
class MenuItemImage;
class Node;
}  // namespace engine

// The shape a carousel screen gives its pages.
struct CarouselLayout {
    int itemCount = 0;
    int columns = 1;
    int rows = 1;
    // Cell pitch = the probe button's content size times these factors, truncated.
    std::string probeImage;
    float cellFactorX = 1.f;
    float cellFactorY = 1.f;
    // The first column sits left of the page centre so that the grid is centred.
    bool centreColumns = false;
    // Where the pages rest: the y of the grid's first row in the layer's design units.
    float restingY = 0.f;
    // Off: the item menus ignore touches and the carousel detects taps itself.
    bool itemsTakeTouches = true;
};

// Items laid out on pages that the player swipes between or steps through with two arrows.
// At most three pages exist at a time (left, centre, right slot, named by the page's tag); the
// others are built when a step brings them next to the centre.
class PagedCarousel {
public:
    using Item = std::unique_ptr<engine::MenuItemImage>;
    using ItemFactory = std::function<Item(int index)>;
    using ButtonHandler = std::function<void(engine::MenuItemImage* sender)>;

    static constexpr int kBackTag = -1;
    static constexpr int kFirstTag = -2;
    static constexpr int kPrevTag = -3;
    static constexpr int kNextTag = -4;
    static constexpr int kLastTag = -5;
    static constexpr float kStartDelay = 0.7f;

    // Start-up state; the owner schedules updateGame, enables touches and the back key.
    PagedCarousel(engine::Layer& owner, ItemFactory getItem);
    // With a tap handler the carousel finds the item under a short touch itself.
    void SetTapHandler(ButtonHandler onTap) { onTap_ = std::move(onTap); }
    void SetBackHandler(std::function<void()> goBack) { goBack_ = std::move(goBack); }

    // Building, in the order the screens call them.
    void AddPageIndicator();
    void IntializeData(const CarouselLayout& layout);
    // Only with items; false when a button cannot be made.
    bool AddArrows();
    // Where the centre page's items (and what hangs from them) do not fit `room` (the layer's
    // design units), the pages shrink about their resting point and then move into it.
    void FitPages(const engine::Rect& room);
    // Ends the quiet building phase: from now on every page change sounds.
    void FinishBuilding() { soundSuppressed_ = false; }

    void updateGame(float dt);
    float TweenSpeeed(float current, float target) const;
    void AddToScene(float dx);
    void SetTouchScrolMove();
    void SetNext();
    void SetPrev();
    void SetFirst();
    void SetLast();
    std::unique_ptr<engine::Node> GetScene(int page);
    // Arrow and back buttons: button sound, then the action of the sender's tag.
    void menuCloseCallback(engine::MenuItemImage* sender);

    void TouchBegan(engine::Vec2 location);
    void TouchMoved(engine::Vec2 location, engine::Vec2 previous);
    void TouchEnded(engine::Vec2 location);
    void TouchCancelled();

    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }
    engine::Node* container() const { return container_; }
    engine::Node* page(int slotTag) const;
    engine::Label* indicator() const { return indicator_; }
    engine::MenuItemImage* prevArrow() const { return prevArrow_; }
    engine::MenuItemImage* nextArrow() const { return nextArrow_; }
    engine::Vec2 slotPosition(int slotTag) const;
    // The rectangle the centre page's items cover, in the layer's design units.
    engine::Rect CentrePageExtent() const;
    int bounceDistance() const { return bounceDistance_; }
    bool isTouching() const { return touching_; }

private:
    struct Tappable {
        engine::Node* page;
        engine::MenuItemImage* button;
    };

    engine::Node* AddPage(int page, int slotTag, int z);
    // A height in the layer's design units as a height inside the scaled container.
    float ContainerY(float layerY) const;
    void Turn(int step);
    // Rebuilds the three page slots around `target` and bounces the strip in by `bounce`.
    void JumpTo(int target, int z, float bounce);
    void RemovePage(engine::Node* page);
    bool Tap(engine::Vec2 location);

    engine::Layer& owner_;
    ItemFactory getItem_;
    ButtonHandler onTap_;
    std::function<void()> goBack_;

    CarouselLayout layout_;
    int itemCount_ = 0;
    int pageCount_ = 0;
    int currentPage_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    float firstCellX_ = 0.f;
    engine::Node* container_ = nullptr;
    engine::Vec2 left_;
    engine::Vec2 centre_;
    engine::Vec2 right_;
    engine::Vec2 visibleOrigin_;
    engine::Size visibleSize_;
    int bounceDistance_ = 0;
    float tweenFactor_ = 0.2f;
    float elapsed_ = 0.f;
    bool touching_ = false;
    engine::Vec2 touchBegin_;
    engine::Vec2 strokeAnchor_;
    float strokeDirection_ = 0.f;
    engine::Vec2 touchEnd_;
    float lastMoveDelta_ = 0.f;
    bool soundSuppressed_ = true;
    engine::Label* indicator_ = nullptr;
    engine::MenuItemImage* prevArrow_ = nullptr;
    engine::MenuItemImage* nextArrow_ = nullptr;
    // Only buttons of pages the container still holds; a removed page takes its own along.
    std::vector<Tappable> tappable_;
};
