/*
 * Builds image buttons and, on request, hangs each in a menu of its own. The item is made first,
 * then one shared helper moves it into a new menu and the menu into the parent. The parent's tree
 * then owns both, and the caller gets a pointer it must not delete.
 */
#include "services/GameButton.h"

#include "engine/Node.h"

namespace {

engine::MenuItemImage* AddInMenu(engine::Node& parent, std::unique_ptr<engine::MenuItemImage> item,
                                 int z) {
    auto menu = engine::Menu::create();
    // An item that could not be made ends here, before the parent is touched, so a failure leaves
    // no empty menu behind.
    if (!item || !menu) {
        return nullptr;
    }
    menu->setPosition(0.f, 0.f);
    // Taken before the menu is moved into the parent, when the local pointer to it is given up.
    engine::MenuItemImage* raw = menu->addItem(std::move(item));
    parent.addChild(std::move(menu), z);
    return raw;
}

}  // namespace

std::unique_ptr<engine::MenuItemImage> MakeButton(std::string_view image,
                                                  engine::MenuItemImage::Callback callback) {
    return engine::MenuItemImage::create(image, PressedImageOf(image), std::move(callback));
}

std::unique_ptr<engine::MenuItemImage> MakeStillButton(std::string_view image,
                                                       engine::MenuItemImage::Callback callback) {
    return engine::MenuItemImage::create(image, image, std::move(callback));
}

engine::MenuItemImage* AddButton(engine::Node& parent, std::string_view image,
                                 engine::MenuItemImage::Callback callback, int z) {
    return AddInMenu(parent, MakeButton(image, std::move(callback)), z);
}

engine::MenuItemImage* AddStillButton(engine::Node& parent, std::string_view image,
                                      engine::MenuItemImage::Callback callback, int z) {
    return AddInMenu(parent, MakeStillButton(image, std::move(callback)), z);
}
