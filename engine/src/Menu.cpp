/*
 * Tracks one finger's press over a menu's items. A touch that begins on an item is claimed, the
 * highlight follows the finger, and lifting it activates whichever item lies beneath, even if the
 * press began on another. The tracked touch id marks a press in progress; the tracked item may be
 * null meanwhile, when the finger has slid off.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/NodeHost.h"

namespace engine {

std::unique_ptr<Menu> Menu::create() {
    auto menu = std::make_unique<Menu>();
    menu->setContentSize(liveDesignSize());
    return menu;
}

Menu::~Menu() {
    if (NodeHost* host = liveNodeHost()) {
        host->forgetMenu(this);
    }
}

MenuItemImage* Menu::addItem(std::unique_ptr<MenuItemImage> item, int z, int tag) {
    return addChild(std::move(item), z, tag);
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    const auto& items = children();
    // Searched from the last child back, so of overlapping items the one drawn on top wins.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::holds(const MenuItemImage* item) const {
    const auto& items = children();
    // Compares addresses only, so a tracked item removed since the press is never dereferenced.
    return item && std::find(items.begin(), items.end(), item) != items.end();
}

void Menu::release() {
    if (holds(tracked_)) {
        tracked_->setSelected(false);
    }
    tracked_ = nullptr;
    // -1 means no press, so a touch id must never be -1.
    trackedTouch_ = -1;
}

bool Menu::touchBegan(const Touch& touch) {
    if (!enabled_) {
        return false;
    }
    MenuItemImage* item = itemAt(touch.location);
    if (!item) {
        return false;
    }
    if (trackedTouch_ != -1) {
        // One press at a time; a second finger on a button is still the menu's, and does nothing.
        return true;
    }
    trackedTouch_ = touch.id;
    tracked_ = item;
    item->setSelected(true);
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (touch.id != trackedTouch_) {
        return;
    }
    // The pressed look follows the finger: on an item while over it, on none when it slides off.
    MenuItemImage* item = itemAt(touch.location);
    if (item == tracked_) {
        return;
    }
    if (holds(tracked_)) {
        tracked_->setSelected(false);
    }
    tracked_ = item;
    if (item) {
        item->setSelected(true);
    }
}

void Menu::touchEnded(const Touch& touch) {
    if (touch.id != trackedTouch_) {
        return;
    }
    MenuItemImage* item = itemAt(touch.location);
    // Released before activating, because the item's action may change or destroy this menu.
    release();
    if (item) {
        item->activate();
    }
}

void Menu::touchCancelled(const Touch& touch) {
    if (touch.id == trackedTouch_) {
        release();
    }
}

}  // namespace engine
