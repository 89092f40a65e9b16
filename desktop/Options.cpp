/*
 * Turns the command line into HostOptions. parseOptions() has velmoraCommandLine() tie each option
 * to a field, reads the arguments through it, then checks combinations that no single option can
 * judge. The small readers turn one value into numbers or names and answer whether it was valid. A
 * level choice is also the source of its stored drive's file name.
 */
#include "Options.h"

#include <charconv>
#include <string_view>

#include "engine/CommandLine.h"
#include "gameplay/Script.h"

namespace {

// The whole text must be digits: "12a" stops short of the end, "-3" has a sign from_chars does not
// take for an unsigned type, and a number beyond 64 bits is out of range. `value` may have been
// written even when the answer is false, as 12 is for "12a".
bool readCount(std::string_view text, uint64_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// "1280x720" gives 1280 by 720. Zero and sides above 16384 are refused, and `size` changes only on
// success.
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

// The first colon splits frame from file, so "120:a.png" is frame 120 and later colons belong to
// the file name. An empty name is refused.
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

// For "2-7-night" the first dash leaves "7-night" in `rest`; the second splits off "night" and
// leaves "7". "2-7" has no second dash and keeps the default "day".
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
        // Everything after the second dash must match, so "2-7-" and "2-7-day-x" are both refused.
        if (choice.driveIn != "day" && choice.driveIn != "night") {
            return std::nullopt;
        }
    }
    uint64_t world = 0;
    uint64_t level = 0;
    // The limits of 99 and 999 also make the casts to int below lossless.
    if (!readCount(text.substr(0, first), world) || !readCount(rest, level) || world == 0 ||
        level == 0 || world > 99 || level > 999) {
        return std::nullopt;
    }
    choice.world = static_cast<int>(world);
    choice.level = static_cast<int>(level);
    return choice;
}

// Built from the parsed numbers, not the typed text: "02-07" also leads to
// solutions/2-7-day.script.
std::string solutionScriptName(const LevelChoice& level) {
    return "solutions/" + std::to_string(level.world) + "-" + std::to_string(level.level) + "-" +
           level.driveIn + ".script";
}

// Nothing ties this text to velmoraCommandLine(), so a new option needs an entry in both.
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
           "  --verbose              let the sound library's own lines through to the log\n"
           "  --window               open a window or fail (exit 1); never fall back to headless\n"
           "  --check-display        exit 0 if a window can open here, else say why (exit 1)\n"
           "  --version              the program's version\n"
           "  -h, --help             this text\n"
           "Every option that takes a value takes it as --name value or --name=value.\n";
}

namespace {

// The handlers capture `o` by reference, so the options have to outlive the returned CommandLine.
engine::CommandLine velmoraCommandLine(HostOptions& o) {
    engine::CommandLine line("velmora", usageText(), VELMORA_VERSION);
    line.flag("--headless", o.headless);
    line.flag("--window", o.window);
    line.flag("--check-display", o.checkDisplay);
    line.flag("--verbose", o.verbose);
    line.flag("--debug-collision", o.debugCollision);
    line.flag("--fullscreen", o.fullscreen);
    line.flag("--draw-every-frame", o.drawEveryFrame);
    line.option("--frames", [&o](const std::string& value) {
        // The optional needs a value before readCount() can write through it.
        o.frames.emplace(0);
        return readCount(value, *o.frames);
    });
    line.option("--size", [&o](const std::string& value) {
        // Without this flag, an explicit 800x480 could not be told from the default of the same
        // size.
        o.sizeGiven = true;
        return readSize(value, o.size);
    });
    line.option("--screenshot-at", [&o](const std::string& value) {
        ScheduledScreenshot shot;
        const bool valid = readScreenshotAt(value, shot);
        o.screenshotsAt.push_back(shot);
        return valid;
    });
    // Both names do the same and share one field, so a later one replaces the earlier. Setting
    // headless here is what makes --window clash with them in parseOptions().
    for (const char* name : {"--script", "--replay"}) {
        line.option(name, [&o](const std::string& value) {
            o.script = value;
            o.headless = true;
            return true;
        });
    }
    line.text("--screenshot-dir", o.screenshotDir);
    line.text("--record", o.record);
    line.text("--assets", o.assets);
    line.text("--data-dir", o.dataDir);
    for (const char* name : {"--level", "--solution"}) {
        // Captured by value, because `name` changes with the loop. Each handler writes both level
        // and solution, so the one that runs last decides: --solution 2-7 followed by --level 3-1
        // opens 3-1 without its stored drive.
        const bool solution = std::string_view(name) == "--solution";
        line.option(name, [&o, solution](const std::string& value) {
            o.level = readLevelChoice(value);
            o.solution = solution;
            return o.level.has_value();
        });
    }
    return line;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    // A reference into `parsed`, so the handlers fill the result in place.
    HostOptions& o = parsed.options;
    const engine::CommandLine::Outcome outcome = velmoraCommandLine(o).read(arguments);
    o.help = outcome.help;
    o.version = outcome.version;
    parsed.error = outcome.error;
    // The combination checks run only while there is no error, so the first message is the one
    // kept. --solution does not set headless and can therefore go with --window.
    if (parsed.error.empty() && o.solution && !o.script.empty()) {
        parsed.error = "--solution plays the level's stored drive; leave out --script and --replay";
    }
    if (parsed.error.empty() && o.window && o.headless) {
        parsed.error = "--window asks for a window; leave out --headless, --script and --replay";
    }
    return parsed;
}
