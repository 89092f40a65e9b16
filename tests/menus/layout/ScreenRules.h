#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

// The rules every screen keeps on every screen shape, checked on a node tree as it stands:
// each shown button and label lies wholly inside the visible area; a label carried by a button
// or a picture stays inside it; no two shown buttons overlap; a tap at an enabled button's
// centre reaches that button (the topmost menu there is its own) and nothing drawn above it
// covers any of it; a label of its own does not lie over a button; every shown picture and label
// keeps its image's proportions (one scale for both axes, no shear).
struct ScreenCheck {
    const engine::Node* root = nullptr;
    engine::Rect visible;
    // Subtrees that are meant to be off screen or are not laid out (the level's map, the
    // carousel's side pages); nothing in them is checked.
    std::function<bool(const engine::Node&)> skip;
    // While a modal panel is up, the buttons under it are inert: only the panel's own buttons
    // must be reachable and clear of each other, and none of them may lie on the centre of a
    // button under the panel, where a tap meant for that one would land.
    const engine::Node* modal = nullptr;
    // Design units per millimetre of the phone's glass, where the test knows its diagonal:
    // then every active button is a finger's height and clear of its neighbours.
    float unitsPerMm = 0.f;
};

// A finger's reach: the least height of a button and the least gap between two of them.
inline constexpr float kButtonMinMm = 7.f;
inline constexpr float kButtonGapMm = 2.f;

// One line per broken rule, each naming the element, its rectangle and the rule.
std::vector<std::string> CheckScreen(const ScreenCheck& check);
