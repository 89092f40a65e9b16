#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

// One timed input event of a headless script or a recording: queued before frame `frame` is
// drawn. Touch positions are design units (origin bottom-left, y up).
struct ScriptEvent {
    enum class Kind {
        Down,
        Move,
        Up,
        Cancel,
        Back,
        Background,
        Foreground,
        Screenshot,
        ContextLoss,
        Quit
    };
    uint64_t frame = 0;
    Kind kind = Kind::Back;
    int id = 0;
    engine::Vec2 design;
    std::string file;  // for Screenshot

    bool operator==(const ScriptEvent&) const = default;
};

struct ParsedScript {
    std::vector<ScriptEvent> events;  // in frame order; equal frames keep the file's order
    int errorLine = 0;                // 0 when the whole text parsed
    std::string error;
};

// One event per line, "#" starts a comment: "<frame> down|move|up|cancel <id> <x> <y>",
// "<frame> back|background|foreground|contextloss|quit", "<frame> screenshot <file.png>".
ParsedScript parseScript(std::string_view text);
// The line (without newline) that parseScript reads back as the same event.
std::string formatScriptEvent(const ScriptEvent& event);
