#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

// Something a script finds on the screen when its event is due: the Nth element drawn with an
// image file (1 = the first wholly on the screen in reading order), or the running level's own
// car or parking lot.
struct ScreenTarget {
    enum class What { Image, Car, Lot };
    What what = What::Image;
    std::string image;  // relative to the resource folder, "play.png"
    int nth = 1;

    bool operator==(const ScreenTarget&) const = default;
};

// One timed input event of a script or a recording: queued before frame `frame` is drawn.
// Touch positions are design units (origin bottom-left, y up); with a target they are the
// offset from the centre of what the target names.
struct ScriptEvent {
    enum class Kind {
        Down,
        Move,
        Up,
        Cancel,
        Tap,
        Key,
        Expect,
        Back,
        Background,
        Foreground,
        Screenshot,
        ContextLoss,
        Resize,
        Quit
    };
    uint64_t frame = 0;
    Kind kind = Kind::Back;
    int id = 0;
    engine::Vec2 design;
    std::vector<ScreenTarget> targets;  // a touch's one target, or what an expect names
    std::string file;                   // a screenshot's file, a key's name
    bool pressed = false;               // for Key
    engine::Size size;                  // a resize's surface size in pixels

    bool operator==(const ScriptEvent&) const = default;
};

struct ParsedScript {
    std::vector<ScriptEvent> events;  // in frame order; equal frames keep the file's order
    int errorLine = 0;                // 0 when the whole text parsed
    std::string error;
};

// One event per line, "#" starts a comment (the format is described in desktop/README.md).
[[nodiscard]] ParsedScript parseScript(std::string_view text);
// The line (without newline) that parseScript reads back as the same event.
std::string formatScriptEvent(const ScriptEvent& event);
// How a touch or an expect names its target: "@play.png", "@levelObject.png[3]+0,-12", "car".
std::string formatTarget(const ScreenTarget& target, engine::Vec2 offset = {});
// The key names a script may press: up, down, left, right, w, a, s, d, escape, backspace, f9,
// f12; and all of them, comma-separated, for messages.
bool isScriptKeyName(std::string_view name);
std::string scriptKeyNames();
// A screenshot name stays inside the screenshot folder: relative, without "..".
bool isInsideName(std::string_view name);
