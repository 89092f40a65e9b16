#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct ScheduledScreenshot {
    uint64_t frame;
    std::string file;
};

// The `velmora` program's command line.
struct HostOptions {
    bool headless = false;
    std::optional<uint64_t> frames;
    engine::Size size{800.f, 480.f};
    std::string script;
    std::vector<ScheduledScreenshot> screenshotsAt;
    std::string screenshotDir;
    std::string record;
    std::string assets;           // "" = the build's generated content
    std::string dataDir;          // "" = the user's data folder
    bool debugCollision = false;  // outline what the crash and parking tests see
    bool help = false;
};

struct ParsedOptions {
    HostOptions options;
    std::string error;  // "" when the command line is valid
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);
const char* usageText();
