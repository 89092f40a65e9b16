/*
 * Judges a node tree as it stands against the layout rules and returns each breach as a line of
 * text. Collect first sorts the shown nodes into lists in draw order; CheckScreen then goes
 * through the pictures, the buttons, the labels and finally each button with its neighbours and
 * its tap. Everything is measured in world coordinates, and the tree is only read. Draw order
 * carries the result: the touch search walks the menus backwards to find the topmost, and the
 * cover test looks at what is drawn after a button. A fault does not end the run, so one element
 * may be reported several times.
 */
#include "ScreenRules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// Rounding in the layout may leave an edge this far out; anything more is a fault.
constexpr float kSlack = 0.5f;
// A picture may be drawn this far (a share) from its image's width over height.
constexpr float kProportionSlack = 0.02f;

engine::Rect WorldRectOf(const engine::Node& node) {
    return node.worldBox();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// Here the slack forgives a shallow overlap: with b starting at 100, a box ending at 100.4 does
// not count, while one ending at 101 does.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() - kSlack && b.minX() < a.maxX() - kSlack &&
           a.minY() < b.maxY() - kSlack && b.minY() < a.maxY() - kSlack;
}

// Strict and without slack, so a point on the edge is outside.
bool Contains(const engine::Rect& r, engine::Vec2 p) {
    return p.x > r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y < r.maxY();
}

// How far a node's drawing is from its image's proportions: the larger of the two axes' ratio
// off 1 and the shear between them (a turned picture under a stretched parent).
float Distortion(const engine::Node& node) {
    // (a, b) is where the node's x axis points in the world and (c, d) its y axis, so their
    // lengths are the two scales, whatever the rotation.
    const engine::AffineTransform t = node.nodeToWorldTransform();
    const float sx = std::hypot(t.a, t.b);
    const float sy = std::hypot(t.c, t.d);
    // A node scaled to nothing has no proportions to judge, and the divisions below would be by
    // zero.
    if (sx <= 0.f || sy <= 0.f) {
        return 0.f;
    }
    // The dot product over both lengths is the cosine of the angle between the axes: 0 while they
    // are square to each other, so a plain turn adds nothing.
    const float shear = std::abs(t.a * t.c + t.b * t.d) / (sx * sy);
    // Scales of 1.1 and 1 give 0.1, well over the 0.02 allowed.
    return std::max(std::abs(sx / sy - 1.f), shear);
}

// The distance between two rectangles' edges (0 when they touch or overlap).
float Gap(const engine::Rect& a, const engine::Rect& b) {
    // On each axis at most one difference is positive, and 0 stands in when the spans meet. Boxes
    // 3 apart across and 4 apart upwards are 5 apart, corner to corner.
    const float dx = std::max({0.f, b.minX() - a.maxX(), a.minX() - b.maxX()});
    const float dy = std::max({0.f, b.minY() - a.maxY(), a.minY() - b.maxY()});
    return std::hypot(dx, dy);
}

// Climbs the parents from the node itself, so a node counts as below itself. The modal panel and a
// button's own sprite rely on that.
bool IsBelow(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* n = node; n != nullptr; n = n->parent()) {
        if (n == ancestor) {
            return true;
        }
    }
    return false;
}

std::string ImageName(const engine::Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite == nullptr || sprite->texture() == nullptr) {
        return "";
    }
    return std::filesystem::path(sprite->texture()->source()).filename().string();
}

std::string Name(const engine::Node& node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        return "label '" + label->string() + "'";
    }
    // A button's image is looked up on its first child, so buttons are told apart before the plain
    // picture case; one without children is named with a question mark.
    if (dynamic_cast<const engine::MenuItemImage*>(&node) != nullptr) {
        return "button " + (node.children().empty() ? "?" : ImageName(*node.children().front()));
    }
    return "picture " + ImageName(node);
}

std::string Describe(const engine::Node& node) {
    const engine::Rect r = WorldRectOf(node);
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << Name(node) << " (" << r.minX() << ", " << r.minY() << ")-(" << r.maxX()
        << ", " << r.maxY() << ")";
    return out.str();
}

// Plain pointers into the tree, which owns the nodes: the lists hold only while the tree is
// unchanged. One node may stand in several of them.
struct Shown {
    std::vector<const engine::Node*> drawn;  // every shown sprite, in draw order
    std::vector<const engine::MenuItemImage*> buttons;
    std::vector<const engine::Label*> labels;
    std::vector<const engine::Menu*> menus;  // in draw order, as the input dispatcher sees them
};

// Follows draw order: children with a negative z-order, then the node, then the rest. Children at
// -1, 0 and 2 give -1, the node, 0, 2. The first loop stops at the first child not below zero, so
// it relies on the children being sorted by z-order.
void Collect(const engine::Node& node, const ScreenCheck& check, Shown& shown) {
    // A hidden or skipped node takes its whole subtree with it.
    if (!node.isVisible() || (check.skip && check.skip(node))) {
        return;
    }
    const auto& children = node.children();
    size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) {
        Collect(*children[i], check, shown);
    }
    if (const auto* menu = dynamic_cast<const engine::Menu*>(&node)) {
        shown.menus.push_back(menu);
    }
    if (const auto* item = dynamic_cast<const engine::MenuItemImage*>(&node)) {
        shown.buttons.push_back(item);
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        if (!label->string().empty()) {
            shown.labels.push_back(label);
        }
    }
    if (dynamic_cast<const engine::Sprite*>(&node) != nullptr) {
        shown.drawn.push_back(&node);
    }
    for (; i < children.size(); ++i) {
        Collect(*children[i], check, shown);
    }
}

// The item a touch at `p` goes to: the topmost enabled menu with an item under it.
const engine::MenuItemImage* TouchedItem(const Shown& shown, engine::Vec2 p) {
    // Backwards through draw order, so the topmost menu is asked first. A disabled menu, or one
    // with no item at the point, lets the touch fall through to the menus below.
    for (auto menu = shown.menus.rbegin(); menu != shown.menus.rend(); ++menu) {
        if (!(*menu)->isEnabled()) {
            continue;
        }
        const auto& items = (*menu)->children();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const auto* item = dynamic_cast<const engine::MenuItemImage*>(*it);
            if (item != nullptr && item->isVisible() && item->isEnabled() &&
                item->containsWorldPoint(p)) {
                return item;
            }
        }
    }
    return nullptr;
}

// Only a direct child of a menu qualifies. Other buttons are still measured for place, size and
// overlap.
bool MenuTakesTouches(const engine::MenuItemImage& item) {
    const auto* menu = dynamic_cast<const engine::Menu*>(item.parent());
    return menu != nullptr && menu->isEnabled() && item.isEnabled();
}

}  // namespace

// The root must not be null. A hidden root gives empty lists and so no faults.
std::vector<std::string> CheckScreen(const ScreenCheck& check) {
    Shown shown;
    Collect(*check.root, check, shown);
    std::vector<std::string> faults;
    auto fault = [&](const engine::Node& node, const std::string& rule) {
        faults.push_back(Describe(node) + ": " + rule);
    };
    // Without a modal panel every node is active; with one, only the panel and what hangs below
    // it.
    auto active = [&](const engine::Node* node) {
        return check.modal == nullptr || IsBelow(node, check.modal);
    };

    for (const engine::Node* node : shown.drawn) {
        const float off = Distortion(*node);
        if (off > kProportionSlack) {
            // Reported as a rounded percentage: 0.034 becomes 3.
            fault(*node, "drawn " + std::to_string(static_cast<int>(std::lround(off * 100.f))) +
                             " % out of its image's proportions");
        }
    }
    for (const engine::MenuItemImage* button : shown.buttons) {
        if (!Inside(WorldRectOf(*button), check.visible)) {
            fault(*button, "not wholly inside the visible area");
        }
    }
    for (const engine::Label* label : shown.labels) {
        const engine::Rect r = WorldRectOf(*label);
        if (!Inside(r, check.visible)) {
            fault(*label, "not wholly inside the visible area");
        }
        // Only the direct parent counts as carrier. A label without a parent is simply not
        // carried, since the casts of a null pointer give null.
        const engine::Node* carrier = label->parent();
        const bool carried = dynamic_cast<const engine::Sprite*>(carrier) != nullptr ||
                             dynamic_cast<const engine::MenuItemImage*>(carrier) != nullptr;
        if (carried && !Inside(r, WorldRectOf(*carrier))) {
            fault(*label, "spills out of " + Describe(*carrier));
        }
        // A button's own label lies over it by nature, so carried labels are exempt. Labels and
        // buttons on different sides of a modal panel are not compared.
        if (!carried && active(label)) {
            for (const engine::MenuItemImage* button : shown.buttons) {
                if (active(button) && Overlap(r, WorldRectOf(*button))) {
                    fault(*label, "lies over " + Describe(*button));
                }
            }
        }
    }

    for (size_t i = 0; i < shown.buttons.size(); ++i) {
        const engine::MenuItemImage* button = shown.buttons[i];
        if (!active(button)) {
            // A panel's button over the centre of one under it takes the tap meant for it.
            const engine::Rect under = WorldRectOf(*button);
            const engine::Vec2 middle{(under.minX() + under.maxX()) * 0.5f,
                                      (under.minY() + under.maxY()) * 0.5f};
            for (const engine::MenuItemImage* top : shown.buttons) {
                if (active(top) && Contains(WorldRectOf(*top), middle)) {
                    fault(*top, "lies on the centre of " + Describe(*button) + " under the panel");
                }
            }
            // A button under the panel is held to none of the size, gap and tap rules below.
            continue;
        }
        const engine::Rect r = WorldRectOf(*button);
        // Zero means the glass size is unknown and turns the finger rules off. At 4 units per
        // millimetre a button needs 28 units of height and 8 of clearance; one 24 tall is reported
        // as 6 mm.
        const float mm = check.unitsPerMm;
        if (mm > 0.f && r.size.height < kButtonMinMm * mm) {
            fault(*button, "only " + std::to_string(r.size.height / mm) + " mm tall");
        }
        // Starting at i + 1 reports each pair once, under the button drawn first.
        for (size_t j = i + 1; j < shown.buttons.size(); ++j) {
            if (!active(shown.buttons[j])) {
                continue;
            }
            const engine::Rect other = WorldRectOf(*shown.buttons[j]);
            // Tested before the gap, which is 0 for overlapping boxes, so a pair gives one fault
            // and not two.
            if (Overlap(r, other)) {
                fault(*button, "overlaps " + Describe(*shown.buttons[j]));
            } else if (mm > 0.f && Gap(r, other) < kButtonGapMm * mm) {
                fault(*button, "only " + std::to_string(Gap(r, other) / mm) + " mm from " +
                                   Describe(*shown.buttons[j]));
            }
        }
        // Leaves out the cover test as well as the tap.
        if (!MenuTakesTouches(*button)) {
            continue;
        }
        const engine::Vec2 centre{(r.minX() + r.maxX()) * 0.5f, (r.minY() + r.maxY()) * 0.5f};
        const engine::MenuItemImage* touched = TouchedItem(shown, centre);
        if (touched != button) {
            fault(*button, touched == nullptr
                               ? "a tap at its centre reaches no button"
                               : "a tap at its centre reaches " + Describe(*touched));
        }
        // Turns true at the first sprite of the button's own subtree, so earlier pictures count as
        // lying beneath it. A button with no shown sprite never sets it and gets no cover faults.
        bool drawnAfter = false;
        for (const engine::Node* node : shown.drawn) {
            if (IsBelow(node, button)) {
                drawnAfter = true;
                continue;
            }
            // A sprite the button hangs from, such as a panel's board, is not taken for a cover.
            // The wording then tells a covered centre from a covered edge.
            if (drawnAfter && !IsBelow(button, node) && Overlap(WorldRectOf(*node), r)) {
                fault(*button, (Contains(WorldRectOf(*node), centre) ? "its centre is covered by "
                                                                     : "is partly covered by ") +
                                   Describe(*node));
            }
        }
    }
    return faults;
}
