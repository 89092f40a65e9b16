#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

// What a page's address asks of the game: "?size=800x480&script=first-level" draws on a canvas
// of that many pixels and plays the demo folder's script of that name, as the headless run
// does; without them the canvas fills the browser window and a person plays.
struct PageRequest {
    std::optional<engine::Size> size;
    std::string script;  // a name in the demo folder, without ".script"; "" = none
    std::string error;   // "" when the address asks for nothing the page cannot do
};

// The query part of the address, with or without its leading "?".
PageRequest readPageQuery(std::string_view query);
