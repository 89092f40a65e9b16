#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Sprite;
}

// One engine sprite with the description of the image it comes from: a still image, a looping
// frame animation from a sheet, or a rectangle cut out of a shared texture. The wrapper never
// adds its sprite to a layer; the caller takes it and adds it where it belongs.
class quBoBasicObject {
public:
    quBoBasicObject() = default;

    // Builds the sprite (still, or an animation of maxFrames frames of width x height pixels,
    // colCount per row, aniSpeed / 10 seconds each) and hands it to the caller, who adds it to
    // the tree; `sprite` keeps pointing at it. nullptr (and a log line) when colCount, or the
    // frame count of an animation, is below 1.
    std::unique_ptr<engine::Sprite> Initialize(std::string texturePath, int width, int height,
                                               int maxFrames, int startFrame, bool isAnimated,
                                               int colCount, float aniSpeed);
    // Replaces `sprite` by a still sprite of that rectangle of the image (pixels, converted to
    // points by the height scale). The first rectangle cached under `name` wins. The new
    // sprite waits in the wrapper until TakeSprite.
    void SetRect(int x, int y, int width, int height);
    // Ownership of the sprite made by SetRect; nullptr once taken.
    std::unique_ptr<engine::Sprite> TakeSprite();

    void Rotate(float angle);
    // Places the sprite's top-left corner at p, measured from the visible area's top-left
    // corner with y growing downwards.
    void SetPosition(engine::Vec2 p);
    void SetPosition(float x, float y);
    engine::Vec2 GetPosition();
    float GetX();
    float GetY();
    float GetWidth();
    float GetHeight();

    void SetFrame(int n);
    void UpdateRect();
    void SetRect(engine::Rect r);
    void SetVisible(bool visible);
    // Strictly inside the rectangle at `position` (optionally grown by margin on every side).
    bool isPointInside(int x, int y);
    bool isPointInside(int x, int y, int margin);

    std::string name;
    engine::Vec2 position;
    float frame = 0.f;
    float frameDelay = 0.f;
    bool isAnimated = false;
    int colCount = 0;
    int width = 0;
    int height = 0;
    int maxFrames = 0;
    int startFrame = 0;
    bool isVisible = false;
    engine::Rect rect;
    // Not owned once handed out: the tree owns it.
    engine::Sprite* sprite = nullptr;
    std::string texturePath;

private:
    // A sprite made by SetRect that no caller has taken yet; copies share it.
    std::shared_ptr<std::unique_ptr<engine::Sprite>> pending_;
};
