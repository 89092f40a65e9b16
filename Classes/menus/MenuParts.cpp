/*
 * Makes the pictures and worded buttons that menu screens are put together from. Still images pass
 * through AddWithWrapper, which has the sprite wrapper create a one-frame sprite, scales it and
 * hands it to the parent; callers get a plain pointer that the parent owns, or nullptr.
 * AddBackdrop then replaces that scale with one that covers the screen. A worded button is a blank
 * button with a tagged label, and SetButtonText finds the label by that tag to change and refit
 * the words.
 */
#include "menus/MenuParts.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "level/quBoBasicObject.h"
#include "services/DesignSize.h"
#include "services/ScreenFit.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

// Screen images are stills: one frame, five to a row, the wrapper's usual speed.
constexpr int kStillFrames = 1;
constexpr int kStillStartFrame = 0;
constexpr int kStillColumns = 5;
constexpr float kStillSpeed = 5.f;

constexpr const char* kBlankButton = "tellafriend.png";
// Links AddWordedButton to SetButtonText; another child of the button with this tag could be
// picked up instead of the label.
constexpr int kWordTag = 7301;
// The words fill most of the button's height and stay inside its rounded ends.
constexpr float kWordSize = 26.f;
constexpr float kWordWidthShare = 0.85f;
constexpr float kWordHeightShare = 0.6f;

// The caller passes the wrapper in so that it can still place the sprite through it after the
// parent has taken ownership.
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
        // Has to happen while the local wrapper still exists, and only when it made a sprite.
        wrapper.SetPosition(topLeft);
    }
    return sprite;
}

engine::Sprite* AddBackdrop(engine::Node& parent, std::string_view image, int z) {
    engine::Sprite* sprite = AddStillImage(parent, image, static_cast<int>(kDesignSize.width),
                                           static_cast<int>(kDesignSize.height), z);
    const engine::Size size = sprite != nullptr ? sprite->contentSize() : engine::Size{};
    // One test covers a missing sprite, which was given an empty size, and a picture without size,
    // which would divide by zero below.
    if (size.width <= 0.f || size.height <= 0.f) {
        return sprite;
    }
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    // The larger ratio covers the screen where the smaller would leave bars. A 960 by 640 picture
    // on a 1200 by 640 area takes 1.25 rather than 1, becoming 800 high with 80 cropped at top and
    // bottom.
    sprite->setScale(std::max(visible.width / size.width, visible.height / size.height));
    sprite->setPosition(VisibleRect::center());
    return sprite;
}

engine::MenuItemImage* AddWordedButton(engine::Node& parent, std::string_view text,
                                       engine::MenuItemImage::Callback callback, int z) {
    engine::MenuItemImage* button = AddButton(parent, kBlankButton, std::move(callback), z);
    if (button == nullptr) {
        return nullptr;
    }
    auto label = engine::Label::create(text, clsMain::GetFontName(), kWordSize);
    label->setTag(kWordTag);
    button->addChild(std::move(label), 1);
    // Fits and centres the words; the tag and the parent must be set first, or the label would not
    // be found.
    SetButtonText(*button, text);
    return button;
}

// Does nothing on a button without the tagged label, so it suits only those from AddWordedButton.
void SetButtonText(engine::MenuItemImage& button, std::string_view text) {
    auto* label = dynamic_cast<engine::Label*>(button.childByTag(kWordTag));
    if (label == nullptr) {
        return;
    }
    label->setString(text);
    // The words fill the same share of the button at every frame size: a label's own size
    // follows the frame's pixels, the button's its picture.
    const engine::Size size = button.contentSize();
    const engine::Size words = label->contentSize();
    // Words that measure nothing would divide by zero, so the label keeps its former scale until
    // it gets other text.
    if (words.width > 0.f && words.height > 0.f) {
        // The tighter limit wins: on a 200 by 80 button, words of 300 by 40 allow 170/300, about
        // 0.57, across and 48/40, or 1.2, in height, so 0.57 is used. The content size leaves out
        // the label's scale, so repeated calls do not add up.
        label->setScale(std::min(size.width * kWordWidthShare / words.width,
                                 size.height * kWordHeightShare / words.height));
    }
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
}
