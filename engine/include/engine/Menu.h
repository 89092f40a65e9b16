#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Sprite;

// A button with a normal and a pressed image, anchored at its centre. The pressed image shows
// while selected. The callback runs when a press is released on the item.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage* sender)>;
    [[nodiscard]] static std::unique_ptr<MenuItemImage> create(std::string_view normalImage,
                                                               std::string_view pressedImage,
                                                               Callback callback);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void activate();
    // Hit test against a point in world space.
    bool containsWorldPoint(Vec2 worldPoint) const;

private:
    MenuItemImage() = default;

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A container of menu items that takes the touches beginning on one of its items before any
// layer sees them. Placed at (0, 0) by default.
class Menu : public Node {
public:
    [[nodiscard]] static std::unique_ptr<Menu> create();
    ~Menu() override;

    MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item, int z = 0, int tag = kNoTag);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touch tracking, driven by the input dispatcher. began returns true when the menu takes
    // the touch.
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);

private:
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    bool holds(const MenuItemImage* item) const;
    void release();

    bool enabled_ = true;
    int trackedTouch_ = -1;
    MenuItemImage* tracked_ = nullptr;
};

}  // namespace engine
