/*
 * Builds a button out of two child sprites and shows one or the other as its selected state
 * changes. The normal image sets the item's size, which centres both sprites and bounds the hit
 * test; activation runs the stored callback only while the item is enabled.
 */
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace engine {

std::unique_ptr<MenuItemImage> MenuItemImage::create(std::string_view normalImage,
                                                     std::string_view pressedImage,
                                                     Callback callback) {
    std::unique_ptr<Sprite> normal = Sprite::create(normalImage);
    if (!normal || !normal->texture()) {
        // Without its normal image there is no button to show or to hit.
        return nullptr;
    }
    std::unique_ptr<Sprite> pressed = Sprite::create(pressedImage);
    std::unique_ptr<MenuItemImage> item(new MenuItemImage());
    // Read as a copy before normal is moved into the item below, after which the local pointer is
    // null.
    const Size size = normal->contentSize();
    item->setContentSize(size);
    item->setAnchorPoint({0.5f, 0.5f});
    const Vec2 centre{size.width / 2.f, size.height / 2.f};
    normal->setPosition(centre);
    item->normal_ = item->addChild(std::move(normal));
    if (pressed && pressed->texture()) {
        pressed->setPosition(centre);
        pressed->setVisible(false);
        item->pressed_ = item->addChild(std::move(pressed));
    }
    item->callback_ = std::move(callback);
    return item;
}

void MenuItemImage::setSelected(bool selected) {
    selected_ = selected;
    // A button whose pressed image is missing keeps showing its normal one.
    if (pressed_) {
        pressed_->setVisible(selected);
        normal_->setVisible(!selected);
    }
}

void MenuItemImage::activate() {
    if (enabled_ && callback_) {
        callback_(this);
    }
}

bool MenuItemImage::containsWorldPoint(Vec2 worldPoint) const {
    // The point is brought into the item's own space, so a rotated or scaled button is still
    // tested against a plain upright rectangle.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size size = contentSize();
    return Rect(0.f, 0.f, size.width, size.height).contains(local);
}

}  // namespace engine
