/*
 * Finds sprites on the screen by the image file they were drawn with. elementsDrawnWith walks the
 * node tree through collect, which keeps the world boxes that pass whollyInside, then sorts the
 * boxes into reading order. The area to test against comes from the caller, usually built by
 * visibleDesignArea.
 */
#include "ScreenElements.h"

#include <algorithm>

#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// Slack on each side, in design units: against a left edge at 0, a box starting at -0.005 still
// counts as inside, one at -0.02 does not.
constexpr float kRounding = 0.01f;

void collect(const engine::Node& node, std::string_view image, const engine::Rect& area,
             std::vector<engine::Rect>& found) {
    // A hidden node hides its whole subtree, so its children are not visited. A sprite that merely
    // fails the tests below still has its children searched.
    if (!node.isVisible()) {
        return;
    }
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite != nullptr && sprite->texture() != nullptr && sprite->opacity() > 0 &&
        sprite->texture()->source() == image) {
        const engine::Rect box = sprite->worldBox();
        if (box.size.width > 0.f && box.size.height > 0.f && whollyInside(box, area)) {
            found.push_back(box);
        }
    }
    for (const engine::Node* child : node.children()) {
        collect(*child, image, area, found);
    }
}

}  // namespace

engine::Rect visibleDesignArea(const engine::GLView& view) {
    const engine::Vec2 origin = view.visibleOrigin();
    const engine::Size size = view.visibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

bool whollyInside(const engine::Rect& box, const engine::Rect& area) {
    return box.minX() >= area.minX() - kRounding && box.maxX() <= area.maxX() + kRounding &&
           box.minY() >= area.minY() - kRounding && box.maxY() <= area.maxY() + kRounding;
}

std::vector<engine::Rect> elementsDrawnWith(const engine::Node& root, std::string_view image,
                                            const engine::Rect& area) {
    std::vector<engine::Rect> found;
    collect(root, image, area, found);
    // Highest top edge first; an element that overlaps the height the row covers so far joins
    // it, and each row reads left to right.
    std::stable_sort(found.begin(), found.end(), [](const engine::Rect& a, const engine::Rect& b) {
        return a.maxY() > b.maxY();
    });
    // rowBottom sinks as elements join, so a row can chain. With heights 90-100, 85-95 and 80-88,
    // the third misses the first but tops the 85 left by the second, and all three share a row. A
    // box whose top only touches rowBottom starts a new row.
    auto rowStart = found.begin();
    while (rowStart != found.end()) {
        float rowBottom = rowStart->minY();
        auto rowEnd = rowStart + 1;
        while (rowEnd != found.end() && rowEnd->maxY() > rowBottom) {
            rowBottom = std::min(rowBottom, rowEnd->minY());
            ++rowEnd;
        }
        std::stable_sort(rowStart, rowEnd, [](const engine::Rect& a, const engine::Rect& b) {
            return a.minX() < b.minX();
        });
        rowStart = rowEnd;
    }
    return found;
}
