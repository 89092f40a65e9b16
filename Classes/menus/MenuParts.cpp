#include "menus/MenuParts.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "level/quBoBasicObject.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

// Screen images are stills: one frame, five to a row, the wrapper's usual speed.
constexpr int kStillFrames = 1;
constexpr int kStillStartFrame = 0;
constexpr int kStillColumns = 5;
constexpr float kStillSpeed = 5.f;

engine::Sprite* AddWithWrapper(engine::Node& parent, quBoBasicObject& wrapper,
                               std::string_view image, int width, int height, int z) {
    auto sprite = wrapper.Initialize(std::string(image), width, height, kStillFrames,
                                     kStillStartFrame, false, kStillColumns, kStillSpeed);
    if (!sprite) {
        return nullptr;
    }
    sprite->setScale(clsMain::GetPictureScale());
    return parent.addChild(std::move(sprite), z);
}

}  // namespace

engine::Sprite* AddStillImage(engine::Node& parent, std::string_view image, int width, int height,
                              int z) {
    quBoBasicObject wrapper;
    return AddWithWrapper(parent, wrapper, image, width, height, z);
}

engine::Sprite* AddStillImageAt(engine::Node& parent, std::string_view image, int width, int height,
                                int z, engine::Vec2 topLeft) {
    quBoBasicObject wrapper;
    engine::Sprite* sprite = AddWithWrapper(parent, wrapper, image, width, height, z);
    if (sprite != nullptr) {
        wrapper.SetPosition(topLeft);
    }
    return sprite;
}

engine::Sprite* AddBackdrop(engine::Node& parent, std::string_view image, int z) {
    engine::Sprite* sprite = AddStillImage(parent, image, 800, 480, z);
    const engine::Size size = sprite != nullptr ? sprite->contentSize() : engine::Size{};
    if (size.width <= 0.f || size.height <= 0.f) {
        return sprite;
    }
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    sprite->setScale(std::max(visible.width / size.width, visible.height / size.height));
    sprite->setPosition(VisibleRect::center());
    return sprite;
}
