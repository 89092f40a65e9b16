#include "services/VisibleRect.h"

#include "engine/Director.h"
#include "engine/GLView.h"

engine::Rect VisibleRect::getVisibleRect() {
    const engine::GLView& view = *engine::Director::instance().glView();
    const engine::Vec2 origin = view.visibleOrigin();
    const engine::Size size = view.visibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

engine::Vec2 VisibleRect::leftBottom() {
    const engine::Rect r = getVisibleRect();
    return engine::Vec2(r.minX(), r.minY());
}

engine::Vec2 VisibleRect::rightBottom() {
    const engine::Rect r = getVisibleRect();
    return engine::Vec2(r.maxX(), r.minY());
}

engine::Vec2 VisibleRect::leftTop() {
    const engine::Rect r = getVisibleRect();
    return engine::Vec2(r.minX(), r.maxY());
}

engine::Vec2 VisibleRect::rightTop() {
    const engine::Rect r = getVisibleRect();
    return engine::Vec2(r.maxX(), r.maxY());
}

engine::Vec2 VisibleRect::left() {
    const engine::Rect r = getVisibleRect();
    return engine::Vec2(r.minX(), r.minY() + r.size.height / 2);
}

engine::Vec2 VisibleRect::right() {
    const engine::Rect r = getVisibleRect();
    return engine::Vec2(r.maxX(), r.minY() + r.size.height / 2);
}

engine::Vec2 VisibleRect::top() {
    const engine::Rect r = getVisibleRect();
    return engine::Vec2(r.minX() + r.size.width / 2, r.maxY());
}

engine::Vec2 VisibleRect::bottom() {
    const engine::Rect r = getVisibleRect();
    return engine::Vec2(r.minX() + r.size.width / 2, r.minY());
}

engine::Vec2 VisibleRect::center() {
    const engine::Rect r = getVisibleRect();
    return engine::Vec2(r.minX() + r.size.width / 2, r.minY() + r.size.height / 2);
}
