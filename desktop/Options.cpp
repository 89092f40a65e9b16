#include "Options.h"

#include <charconv>

#include <string_view>
#include "Script.h"

namespace {

bool readCount(std::string_view text, uint64_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool readSize(std::string_view text, engine::Size& size) {
    const size_t x = text.find('x');
    uint64_t w = 0;
    uint64_t h = 0;
    if (x == std::string_view::npos || !readCount(text.substr(0, x), w) ||
        !readCount(text.substr(x + 1), h) || w == 0 || h == 0 || w > 16384 || h > 16384) {
        return false;
    }
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

bool readScreenshotAt(std::string_view text, ScheduledScreenshot& shot) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size() ||
        !readCount(text.substr(0, colon), shot.frame)) {
        return false;
    }
    shot.file = std::string(text.substr(colon + 1));
    return isInsideName(shot.file);
}

}  // namespace

std::optional<LevelChoice> readLevelChoice(std::string_view text) {
    LevelChoice choice;
    const size_t first = text.find('-');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(first + 1);
    const size_t second = rest.find('-');
    if (second != std::string_view::npos) {
        choice.driveIn = std::string(rest.substr(second + 1));
        rest = rest.substr(0, second);
        if (choice.driveIn != "day" && choice.driveIn != "night") {
            return std::nullopt;
        }
    }
    uint64_t world = 0;
    uint64_t level = 0;
    if (!readCount(text.substr(0, first), world) || !readCount(rest, level) || world == 0 ||
        level == 0 || world > 99 || level > 999) {
        return std::nullopt;
    }
    choice.world = static_cast<int>(world);
    choice.level = static_cast<int>(level);
    return choice;
}

std::string solutionScriptName(const LevelChoice& level) {
    return "solutions/" + std::to_string(level.world) + "-" + std::to_string(level.level) + "-" +
           level.driveIn + ".script";
}

const char* usageText() {
    return "usage: velmora [options]\n"
           "  --headless             run without a window (also when there is no display)\n"
           "  --frames N             headless: stop after N frames\n"
           "  --size WxH             surface size in pixels (default 800x480, or the\n"
           "                         window's size when it was last closed)\n"
           "  --fullscreen           open the window fullscreen (F11 toggles it)\n"
           "  --script FILE          headless: play the timed input events in FILE\n"
           "  --screenshot-at N:FILE save frame N as a PNG (repeatable)\n"
           "  --screenshot-dir DIR   folder for screenshots with relative names\n"
           "  --record FILE          write this session's input events as a script\n"
           "  --replay FILE          play a recording headless (--headless --script FILE)\n"
           "  --assets DIR           folder holding the resource directory \"480\"\n"
           "  --data-dir DIR         folder for the stored progress and settings\n"
           "  --debug-collision      outline every obstacle, the lot and the car in levels\n"
           "  --draw-every-frame     headless: draw every frame, not only those saved\n"
           "  --level W-L[-day|-night]\n"
           "                         open that level at once, past the menus and the locks\n"
           "  --solution W-L[-day|-night]\n"
           "                         open that level and play the content's stored drive\n"
           "  --version              the program's version\n"
           "  --help                 this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    HostOptions& o = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--headless") {
            o.headless = true;
            continue;
        }
        if (name == "--debug-collision") {
            o.debugCollision = true;
            continue;
        }
        if (name == "--fullscreen") {
            o.fullscreen = true;
            continue;
        }
        if (name == "--draw-every-frame") {
            o.drawEveryFrame = true;
            continue;
        }
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        if (name == "--version") {
            o.version = true;
            continue;
        }
        const bool takesValue = name == "--frames" || name == "--size" || name == "--script" ||
                                name == "--screenshot-at" || name == "--screenshot-dir" ||
                                name == "--record" || name == "--replay" || name == "--assets" ||
                                name == "--data-dir" || name == "--level" || name == "--solution";
        if (!takesValue) {
            parsed.error = "unknown option '" + name + "'";
            return parsed;
        }
        if (i + 1 == arguments.size()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        const std::string& value = arguments[++i];
        bool valid = true;
        if (name == "--frames") {
            uint64_t frames = 0;
            valid = readCount(value, frames);
            o.frames = frames;
        } else if (name == "--size") {
            valid = readSize(value, o.size);
            o.sizeGiven = true;
        } else if (name == "--screenshot-at") {
            ScheduledScreenshot shot;
            valid = readScreenshotAt(value, shot);
            o.screenshotsAt.push_back(shot);
        } else if (name == "--script" || name == "--replay") {
            o.script = value;
            o.headless = true;
        } else if (name == "--screenshot-dir") {
            o.screenshotDir = value;
        } else if (name == "--record") {
            o.record = value;
        } else if (name == "--level" || name == "--solution") {
            o.level = readLevelChoice(value);
            valid = o.level.has_value();
            o.solution = name == "--solution";
        } else if (name == "--assets") {
            o.assets = value;
        } else {
            o.dataDir = value;
        }
        if (!valid) {
            parsed.error = "bad value '" + value + "' for " + name;
            return parsed;
        }
    }
    if (o.solution && !o.script.empty()) {
        parsed.error = "--solution plays the level's stored drive; leave out --script and --replay";
    }
    return parsed;
}
