/*
 * Pairs the description of an image with a raw pointer to the engine sprite made from it.
 * Initialize returns its new sprite at once, while the four-number SetRect parks one until
 * TakeSprite. After that `sprite` merely observes a node owned elsewhere, which must outlive the
 * calls made through it. Rotation, placement and visibility are passed on to the sprite when there
 * is one; the hit test works on the `position` and `rect` fields instead.
 */
#include "level/quBoBasicObject.h"

#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "level/SpriteSheet.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

// The animation runs twice per cycle with the flip reset between runs, for ever.
std::unique_ptr<engine::Action> LoopingAnimation(std::vector<engine::SpriteFrame> frames,
                                                 float delay) {
    auto animation = engine::Animate::create(std::move(frames), delay);
    // Cloned before the original is moved into the list, because the moved-from pointer is null
    // afterwards.
    auto again = animation->cloneTimed();
    std::vector<std::unique_ptr<engine::FiniteTimeAction>> steps;
    steps.push_back(std::move(animation));
    steps.push_back(engine::FlipX::create(false));
    steps.push_back(std::move(again));
    steps.push_back(engine::FlipX::create(false));
    return engine::RepeatForever::create(engine::Sequence::create(std::move(steps)));
}

// A missing texture gives an empty sprite, not nullptr. Otherwise pixelRects must not be empty,
// because its first entry becomes the starting image; Initialize refuses the counts that would
// leave it so.
std::unique_ptr<engine::Sprite> AnimatedSprite(const std::string& path, float delay,
                                               const std::vector<engine::Rect>& pixelRects) {
    engine::Texture* texture = engine::Director::instance().textures().addImage(path);
    if (texture == nullptr) {
        return std::make_unique<engine::Sprite>();
    }
    const float factor = engine::Director::instance().contentScaleFactor();
    std::vector<engine::SpriteFrame> frames;
    frames.reserve(pixelRects.size());
    for (const engine::Rect& r : pixelRects) {
        // Sheet cells are in pixels and frames in points: at factor 2, a cell 64 wide at x 128
        // becomes 32 wide at x 64.
        frames.push_back({texture, engine::Rect(r.origin.x / factor, r.origin.y / factor,
                                                r.size.width / factor, r.size.height / factor)});
    }
    auto sprite = engine::Sprite::createWithFrame(frames.front());
    sprite->runAction(LoopingAnimation(std::move(frames), delay));
    return sprite;
}

int PixelsToPoints(int value, float scale) {
    return static_cast<int>(static_cast<float>(value) / scale);
}

}  // namespace

std::unique_ptr<engine::Sprite> quBoBasicObject::Initialize(std::string path, int frameWidth,
                                                            int frameHeight, int frames,
                                                            int firstFrame, bool animated,
                                                            int columns, float aniSpeed) {
    texturePath = std::move(path);
    width = frameWidth;
    height = frameHeight;
    maxFrames = frames;
    startFrame = firstFrame;
    isAnimated = animated;
    colCount = columns;
    frameDelay = aniSpeed / 10.f;
    position = engine::Vec2(0.f, 0.f);
    frame = 0.f;
    isVisible = true;
    sprite = nullptr;

    // Still images need a column count too, since UpdateRect divides by it. On refusal the
    // descriptive fields are already set but `sprite` stays null.
    if (colCount < 1 || (isAnimated && maxFrames < 1)) {
        engine::log(engine::LogLevel::Warning, "SPRITE",
                    "refused " + this->texturePath + ": colCount " + std::to_string(colCount) +
                        ", maxFrames " + std::to_string(maxFrames));
        return nullptr;
    }
    std::unique_ptr<engine::Sprite> made =
        isAnimated ? AnimatedSprite(this->texturePath, frameDelay,
                                    SheetFrameRects(width, height, maxFrames, colCount))
                   : engine::Sprite::create(this->texturePath);
    sprite = made.get();
    UpdateRect();
    return made;
}

void quBoBasicObject::SetRect(int x, int y, int w, int h) {
    const float s = clsMain::GetCurrentScaleHeight();
    const engine::Rect points(
        static_cast<float>(PixelsToPoints(x, s)), static_cast<float>(PixelsToPoints(y, s)),
        static_cast<float>(PixelsToPoints(w, s)), static_cast<float>(PixelsToPoints(h, s)));
    std::unique_ptr<engine::Sprite> made;
    if (engine::Texture* texture = engine::Director::instance().textures().addImage(texturePath)) {
        auto& frames = engine::Director::instance().spriteFrames();
        const engine::SpriteFrame* cached = frames.find(name);
        if (cached == nullptr) {
            cached = frames.add(name, engine::SpriteFrame{texture, points});
        }
        made = engine::Sprite::createWithFrame(*cached);
    } else {
        made = std::make_unique<engine::Sprite>();
    }
    sprite = made.get();
    rect = points;
    // A new shared slot replaces the old one instead of refilling it, so a copy of this object
    // made earlier keeps the sprite it was sharing.
    pending_ = std::make_shared<std::unique_ptr<engine::Sprite>>(std::move(made));
}

std::unique_ptr<engine::Sprite> quBoBasicObject::TakeSprite() {
    if (!pending_) {
        return nullptr;
    }
    // The slot remains and now holds null, so a second call, here or on a copy sharing it, returns
    // nullptr.
    return std::move(*pending_);
}

void quBoBasicObject::Rotate(float angle) {
    if (sprite != nullptr) {
        sprite->setRotation(angle);
    }
}

// Converts a top-left offset into the sprite's centre, with y growing upwards. With the visible
// corner at (0, 320), a 100 x 50 sprite at scale 1 and p = (10, 20), the centre goes to (60, 275).
void quBoBasicObject::SetPosition(engine::Vec2 p) {
    if (sprite == nullptr) {
        return;
    }
    engine::Vec2 q = VisibleRect::leftTop();
    const engine::Size size = sprite->contentSize();
    q.x = static_cast<float>(q.x + size.width * 0.5 * sprite->scaleX());
    q.y = static_cast<float>(q.y - size.height * 0.5 * sprite->scaleY());
    q.x = q.x + p.x;
    q.y = q.y - p.y;
    sprite->setPosition(q);
}

void quBoBasicObject::SetPosition(float x, float y) {
    SetPosition(engine::Vec2(x, y));
}

engine::Vec2 quBoBasicObject::GetPosition() {
    if (sprite == nullptr) {
        return {};
    }
    return clsMain::GetPositionForUser(sprite->position(), true);
}

float quBoBasicObject::GetX() {
    return GetPosition().x;
}

float quBoBasicObject::GetY() {
    return GetPosition().y;
}

float quBoBasicObject::GetWidth() {
    return sprite ? sprite->contentSize().width : 0.f;
}

float quBoBasicObject::GetHeight() {
    return sprite ? sprite->contentSize().height : 0.f;
}

void quBoBasicObject::SetFrame(int n) {
    frame = static_cast<float>(n);
    UpdateRect();
}

// Finds the current cell on the sheet, counting from startFrame. With 4 columns of 64 x 32 cells,
// frame 5 and startFrame 1 give index 6: column 2, row 1, so the rectangle starts at (128, 32).
void quBoBasicObject::UpdateRect() {
    if (colCount < 1) {
        return;
    }
    const int i = static_cast<int>(frame + static_cast<float>(startFrame));
    const int column = i % colCount;
    const int row = i / colCount;
    rect = engine::Rect(static_cast<float>(column * width), static_cast<float>(row * height),
                        static_cast<float>(width), static_cast<float>(height));
}

void quBoBasicObject::SetRect(engine::Rect r) {
    rect = r;
}

void quBoBasicObject::SetVisible(bool visible) {
    if (sprite != nullptr) {
        sprite->setVisible(visible);
    }
    isVisible = visible;
}

bool quBoBasicObject::isPointInside(int x, int y) {
    return isPointInside(x, y, 0);
}

// Points on the border count as outside: for x position 10 and width 20, x from 11 to 29 is
// inside, and a margin of 5 widens that to 6 to 34.
bool quBoBasicObject::isPointInside(int x, int y, int margin) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float m = static_cast<float>(margin);
    return position.x - m < fx && fx < position.x + rect.size.width + m && position.y - m < fy &&
           fy < position.y + rect.size.height + m;
}
