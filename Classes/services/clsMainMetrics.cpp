/*
 * Holds the current screen size and scale factors, and converts sizes, positions and distances
 * with them. The setters fill the shared values, and the conversions read them at each call, so
 * results change as soon as a setter runs. Set the scales before asking for a font scale or a
 * centred game position, since both divide by them. A few small geometry and text helpers follow.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "services/DesignSize.h"
#include "services/clsMain.h"

namespace {
// The screen the game is drawn on, in pixels: the frame, or on a portrait frame the landscape
// band it is letterboxed into.
engine::Size screenSize;
float scaleWidth = 0.f;
float scaleHeight = 0.f;
}  // namespace

// Writes the same size as SetScreenWidth and SetScreenHeight, so whichever is called last wins.
void clsMain::SetScreenSize(engine::Size size) {
    screenSize = size;
}
engine::Size clsMain::GetScreenSize() {
    return screenSize;
}
void clsMain::SetScreenWidth(float width) {
    screenSize.width = width;
}
float clsMain::GetScreenWidth() {
    return screenSize.width;
}
void clsMain::SetScreenHeight(float height) {
    screenSize.height = height;
}
float clsMain::GetScreenHeight() {
    return screenSize.height;
}
void clsMain::SetCurrentScaleWidth(float scale) {
    scaleWidth = scale;
}
float clsMain::GetCurrentScaleWidth() {
    return scaleWidth;
}
void clsMain::SetCurrentScaleHeight(float scale) {
    scaleHeight = scale;
}
float clsMain::GetCurrentScaleHeight() {
    return scaleHeight;
}

// The smaller factor keeps a picture within both directions: with scales 0.5 and 0.4 it is drawn
// at 0.4.
float clsMain::GetPictureScale() {
    return std::min(scaleWidth, scaleHeight);
}

float clsMain::GetMapScale() {
    return scaleHeight;
}

engine::Vec2 clsMain::GetOrigin() {
    return engine::Director::instance().visibleOrigin();
}
engine::Size clsMain::GetVisibleSize() {
    return engine::Director::instance().visibleSize();
}

std::string clsMain::GetFontName() {
    return "fonts/mistral.ttf";
}

// A label made with this size and then scaled by (scaleW, scaleH) ends up v * 0.20833333 design
// units tall on every screen.
float clsMain::GetFontScaleValue(float value) {
    // With scaleHeight 0.5, a value of 48 gives 20; scaling the label by 0.5 then leaves 10, which
    // is 48 * 0.20833333.
    return static_cast<float>(value * (0.20833333 / scaleHeight));
}

// On a screen half as wide as the design, 100 becomes 50.
float clsMain::GetCurrentScreenScaledValueWidth(float value) {
    return static_cast<float>(value * (static_cast<double>(screenSize.width) / kDesignSize.width));
}

float clsMain::GetCurrentScreenScaledValueHeight(float value) {
    return static_cast<float>(value *
                              (static_cast<double>(screenSize.height) / kDesignSize.height));
}

// Centred positions are measured from the middle of the visible area, with y turned over against
// the design height; otherwise just the origin is taken off.
engine::Vec2 clsMain::GetPositionForUser(engine::Vec2 p, bool centred) {
    const engine::Vec2 origin = GetOrigin();
    if (!centred) {
        return engine::Vec2(p.x - origin.x, p.y - origin.y);
    }
    const engine::Size visible = GetVisibleSize();
    return engine::Vec2(p.x - (origin.x + visible.width / 2),
                        kDesignSize.height - (p.y + origin.y + visible.height / 2));
}

// Undoes GetPositionForUser when both scales are 1. The centred form also divides by the scales,
// which the other direction does not multiply in.
engine::Vec2 clsMain::GetPositionForGame(engine::Vec2 p, bool centred) {
    const engine::Vec2 origin = GetOrigin();
    if (!centred) {
        return engine::Vec2(p.x + origin.x, p.y + origin.y);
    }
    const engine::Size visible = GetVisibleSize();
    const float x = p.x / scaleWidth + (origin.x + visible.width / 2);
    const double y = (kDesignSize.height - p.y) / scaleHeight - (origin.y + visible.height * 0.5);
    return engine::Vec2(x, static_cast<float>(y));
}

// Treats the sprite's position as its lower-left corner: position (10, 20) with content 40 by 60
// gives (30, 50). The sprite must not be null.
engine::Vec2 clsMain::GetCenter(engine::Sprite* sprite) {
    const engine::Vec2 p = sprite->position();
    const engine::Size s = sprite->contentSize();
    return engine::Vec2(static_cast<float>(p.x + s.width / 2.0),
                        static_cast<float>(p.y + s.height / 2.0));
}

// Widens the box by a quarter of the content size on each side, so content 100 wide adds 25 left
// and 25 right.
bool clsMain::IsPointInside(engine::Sprite* sprite, engine::Vec2 p) {
    const engine::Size content = sprite->contentSize();
    engine::Rect area = sprite->boundingBox();
    area.origin.x -= content.width * 0.25f;
    area.origin.y -= content.height * 0.25f;
    area.size.width += content.width * 0.5f;
    area.size.height += content.height * 0.5f;
    return area.contains(p);
}

float clsMain::GetDistanceBetween(engine::Vec2 a, engine::Vec2 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return static_cast<float>(std::sqrt(std::pow(dx, 2.0) + std::pow(dy, 2.0)));
}

std::string clsMain::ToString(int n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

// Reads the leading number: "12a" gives 12, and text that starts with no number gives 0.
int clsMain::ToInt(const std::string& s) {
    return std::atoi(s.c_str());
}
