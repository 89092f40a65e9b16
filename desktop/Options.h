#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

// A level named on the command line: "<world>-<level>[-day|-night]", day when left out.
struct LevelChoice {
    int world = 0;
    int level = 0;
    std::string driveIn = "day";

    bool operator==(const LevelChoice&) const = default;
};

struct ScheduledScreenshot {
    uint64_t frame;
    std::string file;
};

// The `velmora` program's command line.
struct HostOptions {
    bool headless = false;
    bool window = false;        // a window or nothing: no headless fallback
    bool checkDisplay = false;  // only say whether a window can be opened
    std::optional<uint64_t> frames;
    engine::Size size{800.f, 480.f};
    bool sizeGiven = false;   // --size wins over the window's stored size
    bool fullscreen = false;  // the window opens fullscreen (F11 toggles it)
    std::string script;
    std::vector<ScheduledScreenshot> screenshotsAt;
    std::string screenshotDir;
    std::string record;
    std::string assets;                // "" = the build's generated content
    std::string dataDir;               // "" = the user's data folder
    bool verbose = false;              // let the libraries' own lines through to the log
    bool debugCollision = false;       // outline what the crash and parking tests see
    bool drawEveryFrame = false;       // headless: draw the frames no screenshot reads too
    std::optional<LevelChoice> level;  // open this level at launch, past the menus
    bool solution = false;             // and play the pack's stored drive for it
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    HostOptions options;
    std::string error;  // "" when the command line is valid
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);

// "2-7", "2-7-day", "2-7-night"; nullopt for anything else.
std::optional<LevelChoice> readLevelChoice(std::string_view text);
// The stored drive of a level inside the content folder: "solutions/2-7-night.script".
std::string solutionScriptName(const LevelChoice& level);
const char* usageText();
