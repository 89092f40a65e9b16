/*
 * Names a button's pressed image and puts a clickable image item on a parent node, inside a menu
 * of its own.
 */
#include "shell/GameButton.h"

#include <memory>

#include "engine/Node.h"

std::string PressedImageOf(std::string_view normalImage) {
    std::string name(normalImage);
    // The last ".png" counts and case matters, so "play.PNG" becomes "play.PNGclick".
    const auto dot = name.rfind(".png");
    if (dot == std::string::npos) {
        return name + "click";
    }
    return name.insert(dot, "click");
}

engine::MenuItemImage* AddButton(engine::Node& parent, std::string_view normalImage,
                                 std::string_view pressedImage,
                                 engine::MenuItemImage::Callback callback, int z) {
    auto item = engine::MenuItemImage::create(normalImage, pressedImage, std::move(callback));
    auto menu = engine::Menu::create();
    if (!item || !menu) {
        return nullptr;
    }
    menu->setPosition(0.f, 0.f);
    // Ownership moves to the menu, so callers get a pointer they must not delete.
    engine::MenuItemImage* raw = menu->addItem(std::move(item));
    parent.addChild(std::move(menu), z);
    return raw;
}
