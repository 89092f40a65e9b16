#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Options.h"
#include "engine/Geometry.h"

// What a page's address asks of the game: "?size=800x480&script=first-level" draws on a canvas
// of that many pixels and plays the demo folder's script of that name, as the headless run
// does; "level=2-7-night" opens a level past the menus for a person to play;
// "drives=1-1-day,1-1-night" plays the pack's stored drive of each level in turn, undrawn, each
// from an empty store. Without them the canvas fills the browser window and a person plays.
struct PageRequest {
    std::optional<engine::Size> size;
    std::string script;  // a name in the demo folder, without ".script"; "" = none
    std::optional<LevelChoice> level;
    std::vector<LevelChoice> drives;
    std::string error;  // "" when the address asks for nothing the page cannot do
};

// The query part of the address, with or without its leading "?".
PageRequest readPageQuery(std::string_view query);
