/*
 * Gives the corners, edge middles and centre of the visible area from one cached rectangle. Each
 * getter first calls lazyInit, which asks the director's view only while nothing is cached, then
 * derives its point from the cache. The director needs its view before the first getter runs, and
 * forget has to follow each new fit, or the getters go on returning the old area.
 */
#include "services/VisibleRect.h"

#include "engine/Director.h"
#include "engine/GLView.h"

engine::Rect VisibleRect::s_visibleRect;

// Filled on the first use after each fit of the screen to its frame, and kept until the next fit.
void VisibleRect::lazyInit() {
    // A size of zero on both axes marks an empty cache, the state forget restores, so no separate
    // flag is needed.
    if (s_visibleRect.size.width == 0.f && s_visibleRect.size.height == 0.f) {
        const engine::GLView& view = *engine::Director::instance().glView();
        s_visibleRect.origin = view.visibleOrigin();
        s_visibleRect.size = view.visibleSize();
    }
}

void VisibleRect::forget() {
    s_visibleRect = engine::Rect();
}

engine::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return s_visibleRect;
}

engine::Vec2 VisibleRect::leftBottom() {
    lazyInit();
    return engine::Vec2(s_visibleRect.minX(), s_visibleRect.minY());
}

engine::Vec2 VisibleRect::rightBottom() {
    lazyInit();
    return engine::Vec2(s_visibleRect.maxX(), s_visibleRect.minY());
}

engine::Vec2 VisibleRect::leftTop() {
    lazyInit();
    return engine::Vec2(s_visibleRect.minX(), s_visibleRect.maxY());
}

engine::Vec2 VisibleRect::rightTop() {
    lazyInit();
    return engine::Vec2(s_visibleRect.maxX(), s_visibleRect.maxY());
}

engine::Vec2 VisibleRect::left() {
    lazyInit();
    // The area need not start at 0, so the origin is added: from y 40 with height 400 the middle
    // is 240.
    return engine::Vec2(s_visibleRect.minX(), s_visibleRect.minY() + s_visibleRect.size.height / 2);
}

engine::Vec2 VisibleRect::right() {
    lazyInit();
    return engine::Vec2(s_visibleRect.maxX(), s_visibleRect.minY() + s_visibleRect.size.height / 2);
}

engine::Vec2 VisibleRect::top() {
    lazyInit();
    return engine::Vec2(s_visibleRect.minX() + s_visibleRect.size.width / 2, s_visibleRect.maxY());
}

engine::Vec2 VisibleRect::bottom() {
    lazyInit();
    return engine::Vec2(s_visibleRect.minX() + s_visibleRect.size.width / 2, s_visibleRect.minY());
}

engine::Vec2 VisibleRect::center() {
    lazyInit();
    return engine::Vec2(s_visibleRect.minX() + s_visibleRect.size.width / 2,
                        s_visibleRect.minY() + s_visibleRect.size.height / 2);
}
