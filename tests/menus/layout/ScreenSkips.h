#pragma once

#include "ScreenRules.h"
#include "engine/Node.h"
#include "menus/PagedCarousel.h"

// The carousel's side pages wait off screen by design.
inline ScreenCheck CentrePageOnly(const PagedCarousel& carousel) {
    ScreenCheck check;
    const engine::Node* container = carousel.container();
    check.skip = [container](const engine::Node& node) {
        return node.parent() == container && node.tag() != 1;
    };
    return check;
}

// The map runs past the screen's edges by design.
inline ScreenCheck WithoutMap(const engine::Node* map) {
    ScreenCheck check;
    check.skip = [map](const engine::Node& node) { return &node == map; };
    return check;
}
