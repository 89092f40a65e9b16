/*
 * Turns script text into timed events and events back into text. parseScript cuts the text into
 * lines, drops comments, splits the rest into words and hands them to readEvent, which finds the
 * verb in kVerbs and lets small readers check each argument. An empty reason string means success
 * throughout, and the first bad line ends the parse. formatScriptEvent goes the other way with the
 * same verb table and with number texts the readers accept, so the two directions have to be
 * changed together.
 */
#include "Script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using Kind = ScriptEvent::Kind;

struct Verb {
    std::string_view word;
    Kind kind;
};

// Read in both directions, by readEvent from word to kind and by wordOf from kind to word. A new
// event needs a row here, and if it takes arguments also a case in readEvent and a branch in
// formatScriptEvent.
constexpr Verb kVerbs[] = {
    {"down", Kind::Down},
    {"move", Kind::Move},
    {"up", Kind::Up},
    {"cancel", Kind::Cancel},
    {"tap", Kind::Tap},
    {"key", Kind::Key},
    {"expect", Kind::Expect},
    {"back", Kind::Back},
    {"background", Kind::Background},
    {"foreground", Kind::Foreground},
    {"screenshot", Kind::Screenshot},
    {"contextloss", Kind::ContextLoss},
    {"resize", Kind::Resize},
    {"quit", Kind::Quit},
};

// The keys a script can press, as the desktop's keyboard names them.
constexpr std::string_view kKeyNames[] = {"up", "down", "left",   "right",     "w",  "a",
                                          "s",  "d",    "escape", "backspace", "f9", "f12"};

// These four kinds carry a finger id before their position; a tap has a position but no id.
bool isFingerEvent(Kind kind) {
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Cancel;
}

std::string_view wordOf(Kind kind) {
    for (const Verb& verb : kVerbs) {
        if (verb.kind == kind) {
            return verb.word;
        }
    }
    return {};
}

// The words are views into the line, so they live only as long as the script text does. A carriage
// return counts as a blank, which lets files with Windows line ends parse the same, and a run of
// blanks yields no empty word.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The whole word must be the number: "12a" stops at the "a" and fails, though value then already
// holds 12, so callers must not use it after a false. A number too large for T fails as well, and
// an unsigned T takes no minus sign.
template <class T>
bool readNumber(std::string_view word, T& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return !word.empty() && ec == std::errc() && ptr == end;
}

#if defined(__cpp_lib_to_chars)
bool readDecimal(std::string_view word, float& value) {
    return readNumber(word, value);
}
#else
// A standard library without floating-point <charconv> (the web build's): the C library reads
// the number, held to what from_chars takes (no blank, no "+", no hexadecimal), in the C locale
// the game never leaves.
bool readDecimal(std::string_view word, float& value) {
    // The limit of 63 characters leaves room for the terminating zero in the 64-byte buffer below.
    if (word.empty() || word.size() > 63 || word[0] == '+' ||
        std::isspace(static_cast<unsigned char>(word[0])) != 0 ||
        word.find_first_of("xX") != std::string_view::npos) {
        return false;
    }
    // strtof needs a terminated string, while the word is a slice of a longer line, hence the
    // copy.
    char text[64];
    word.copy(text, word.size());
    text[word.size()] = '\0';
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // fail a good number.
    errno = 0;
    value = std::strtof(text, &end);
    return errno == 0 && end == text + word.size();
}
#endif

// A finite number: "nan" and "inf" would carry through every sum into the car's position.
bool readCoordinate(std::string_view word, float& value) {
    return readDecimal(word, value) && std::isfinite(value);
}

// "+12.5" or "-3": an offset always carries its sign.
bool readSignedCoordinate(std::string_view word, float& value) {
    if (word.size() < 2 || (word[0] != '+' && word[0] != '-')) {
        return false;
    }
    // The sign is cut off first because the number readers refuse a leading "+"; it is put back by
    // the negation below.
    if (!readCoordinate(word.substr(1), value)) {
        return false;
    }
    value = word[0] == '-' ? -value : value;
    return true;
}

template <std::integral T>
std::string numberText(T value) {
    // The longest 64-bit integer takes 20 characters with its sign, so the conversion cannot run
    // out of room and its error code needs no test.
    char buffer[24];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, ptr);
}

// Plain decimals, never an exponent: an exponent's sign inside an offset would read as the sign
// that starts it. The shortest such text of any float fits in 64 characters.
std::string numberText(float value) {
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return std::string(buffer, ptr);
#else
    // The fewest decimals that read back as the same float, as to_chars gives them.
    int length = 0;
    // For 0.1f the first pass writes "0", which reads back as a different number, and the second
    // writes "0.1", which matches and ends the loop.
    for (int decimals = 0; decimals <= 60; ++decimals) {
        length =
            std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, static_cast<double>(value));
        if (length > 0 && length < static_cast<int>(sizeof(buffer)) &&
            std::strtof(buffer, nullptr) == value) {
            break;
        }
    }
    return std::string(buffer, static_cast<size_t>(std::max(length, 0)));
#endif
}

// Tests the sign bit rather than comparing with zero: negative zero is already written as "-0",
// and a "+" in front would spoil it.
std::string signedText(float value) {
    return (std::signbit(value) ? "" : "+") + numberText(value);
}

// "@name", "@name[N]", either followed by "+DX,+DY" (signs required) for an offset.
bool readImageTarget(std::string_view word, ScreenTarget& target, engine::Vec2* offset) {
    if (word.size() < 2 || word[0] != '@') {
        return false;
    }
    // The word is taken apart from its end: first the offset, then the count, and what is left is
    // the name. "@levelObject.png[3]+0,-12" gives the offset 0,-12, then the count 3, then
    // "levelObject.png".
    std::string_view rest = word.substr(1);
    // A caller that passes no offset does not allow one; its "+" or "," then stays in the name and
    // is refused by the last check.
    if (offset != nullptr) {
        *offset = {};
        const size_t comma = rest.rfind(',');
        if (comma != std::string_view::npos) {
            // The last sign before the comma starts the offset, so a hyphen in the name survives:
            // "@my-car.png+1,-2" splits at the "+".
            const size_t sign = rest.substr(0, comma).find_last_of("+-");
            if (sign == std::string_view::npos ||
                !readSignedCoordinate(rest.substr(sign, comma - sign), offset->x) ||
                !readSignedCoordinate(rest.substr(comma + 1), offset->y)) {
                return false;
            }
            rest = rest.substr(0, sign);
        }
    }
    target.what = ScreenTarget::What::Image;
    target.nth = 1;
    if (!rest.empty() && rest.back() == ']') {
        const size_t open = rest.rfind('[');
        // In "a.png[3]" the bracket opens at 5 and the length is 8, so one character is read.
        // Empty brackets fail in readNumber, and counts start at 1.
        if (open == std::string_view::npos ||
            !readNumber(rest.substr(open + 1, rest.size() - open - 2), target.nth) ||
            target.nth < 1) {
            return false;
        }
        rest = rest.substr(0, open);
    }
    target.image = std::string(rest);
    // The characters that mark a count or an offset never belong to the name.
    return isInsideName(target.image) && target.image.find_first_of("[]+,") == std::string::npos;
}

// The bare words car and lot mean the level's own objects; an image needs the "@" even if its file
// has one of these names.
bool readExpectTarget(std::string_view word, ScreenTarget& target) {
    if (word == "car" || word == "lot") {
        target = {word == "car" ? ScreenTarget::What::Car : ScreenTarget::What::Lot, {}, 1};
        return true;
    }
    return readImageTarget(word, target, nullptr);
}

// The largest surface side a resize may ask for, as --size allows.
constexpr unsigned kLargestSide = 16384;

// "<W>x<H>": whole pixels, neither side 0 nor above the largest.
bool readSurfaceSize(std::string_view word, engine::Size& size) {
    const size_t x = word.find('x');
    unsigned width = 0;
    unsigned height = 0;
    if (x == std::string_view::npos || !readNumber(word.substr(0, x), width) ||
        !readNumber(word.substr(x + 1), height) || width == 0 || height == 0 ||
        width > kLargestSide || height > kLargestSide) {
        return false;
    }
    // Whole numbers up to the largest side are exact in a float, so formatScriptEvent can cast
    // them back without loss.
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// A touch's place: "<x> <y>" in design units, or one "@" target with its offset.
bool readPosition(const std::vector<std::string_view>& words, size_t at, ScriptEvent& event) {
    // The number of words left decides the form: one must be a target, two must be coordinates.
    // With a target, event.design receives the offset instead of a place on the screen, and
    // readers of the event tell the two apart by whether targets is empty.
    if (words.size() == at + 1) {
        ScreenTarget target;
        if (!readImageTarget(words[at], target, &event.design)) {
            return false;
        }
        event.targets = {target};
        return true;
    }
    return words.size() == at + 2 && readCoordinate(words[at], event.design.x) &&
           readCoordinate(words[at + 1], event.design.y);
}

// The reason the words are not an event, or "" when `event` now holds it.
std::string readEvent(const std::vector<std::string_view>& words, ScriptEvent& event) {
    // The caller must pass at least one word, as parseScript does by skipping blank lines. The
    // frame is unsigned, so "-1" is refused here. On failure the event may be partly filled and is
    // to be thrown away.
    if (!readNumber(words[0], event.frame)) {
        return "frame number expected, got '" + std::string(words[0]) + "'";
    }
    if (words.size() < 2) {
        return "event expected after the frame number";
    }
    const auto* verb = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                    [&](const Verb& v) { return v.word == words[1]; });
    if (verb == std::end(kVerbs)) {
        return "unknown event '" + std::string(words[1]) + "'";
    }
    event.kind = verb->kind;
    const std::string name(verb->word);
    switch (event.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
            // In "120 down 0 @play.png+5,-3" the id is word 2 and the position starts at word 3.
            // readPosition demands an exact word count, so surplus words fail too.
            if (words.size() < 3 || !readNumber(words[2], event.id) ||
                !readPosition(words, 3, event)) {
                return name + " needs <id> and <x> <y> or @<image>[N]+DX,+DY (finite numbers)";
            }
            return {};
        case Kind::Tap:
            if (!readPosition(words, 2, event)) {
                return "tap needs <x> <y> or @<image>[N]+DX,+DY (finite numbers)";
            }
            return {};
        case Kind::Key:
            if (words.size() != 4 || !isScriptKeyName(words[2]) ||
                (words[3] != "press" && words[3] != "release")) {
                return "key needs a key (" + scriptKeyNames() + ") and press or release";
            }
            // The key's name shares the field that holds a screenshot's file; the kind tells which
            // it is.
            event.file = std::string(words[2]);
            event.pressed = words[3] == "press";
            return {};
        case Kind::Expect:
            for (size_t i = 2; i < words.size(); ++i) {
                ScreenTarget target;
                if (!readExpectTarget(words[i], target)) {
                    return "expect names car, lot or @<image>[N], not '" + std::string(words[i]) +
                           "'";
                }
                event.targets.push_back(std::move(target));
            }
            // An expect with no names would check nothing, so at least one is required.
            return event.targets.empty() ? "expect needs car, lot or @<image>[N]" : "";
        case Kind::Resize:
            if (words.size() != 3 || !readSurfaceSize(words[2], event.size)) {
                return "resize needs <W>x<H> in whole pixels, each from 1 to " +
                       numberText(kLargestSide);
            }
            return {};
        case Kind::Screenshot:
            // Words are split at blanks and comments are cut earlier, so a file name can hold
            // neither a blank nor "#".
            if (words.size() != 3 || !isInsideName(words[2])) {
                return "screenshot needs one file name inside the screenshot folder (relative, "
                       "no '..')";
            }
            event.file = std::string(words[2]);
            return {};
        default:
            // The remaining verbs take no arguments, so only the frame and the verb may stand on
            // the line.
            return words.size() == 2 ? "" : "unexpected text after '" + name + "'";
    }
}

}  // namespace

bool isScriptKeyName(std::string_view name) {
    return std::find(std::begin(kKeyNames), std::end(kKeyNames), name) != std::end(kKeyNames);
}

std::string scriptKeyNames() {
    std::string names;
    for (std::string_view name : kKeyNames) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

bool isInsideName(std::string_view name) {
    const std::filesystem::path path{std::string(name)};
    // A path can escape the folder without being absolute: on Windows "C:shot.png" has a root name
    // and "/shot.png" a root directory, so each is tested separately.
    if (name.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    // Whole path components are compared, so "a/../b.png" is refused while "a..b.png" passes.
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

ParsedScript parseScript(std::string_view text) {
    ParsedScript result;
    int lineNumber = 0;
    size_t start = 0;
    // The last line moves start to one past the size, which ends the loop. Text that ends in a
    // newline gets one more, empty line, which is skipped like any blank one.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so an error names the line as an
        // editor shows it, starting at 1.
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        ScriptEvent event;
        std::string reason = readEvent(words, event);
        if (!reason.empty()) {
            // All or nothing: events from the good lines before the error are dropped, so half a
            // script cannot be run by mistake.
            result.events.clear();
            result.errorLine = lineNumber;
            result.error = std::move(reason);
            return result;
        }
        result.events.push_back(std::move(event));
    }
    // Lines may stand in any frame order. The sort has to be stable, because a down and an up on
    // the same frame would otherwise be free to swap.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return result;
}

std::string formatTarget(const ScreenTarget& target, engine::Vec2 offset) {
    switch (target.what) {
        case ScreenTarget::What::Car:
            return "car";
        case ScreenTarget::What::Lot:
            return "lot";
        case ScreenTarget::What::Image:
            break;
    }
    std::string text = "@" + target.image;
    // A count of 1 is left out because readImageTarget assumes it when there are no brackets.
    if (target.nth != 1) {
        text += "[" + numberText(target.nth) + "]";
    }
    // Both parts are written as soon as one is not zero, since the reader accepts an offset only
    // as a pair: 0 and -12 become "+0,-12".
    if (offset.x != 0.f || offset.y != 0.f) {
        text += signedText(offset.x) + "," + signedText(offset.y);
    }
    return text;
}

std::string formatScriptEvent(const ScriptEvent& event) {
    std::string line = numberText(event.frame) + " " + std::string(wordOf(event.kind));
    // Mirrors readPosition: without a target design is a place written as two words, with one it
    // is the offset attached to the name.
    const auto position = [&event] {
        return event.targets.empty() ? numberText(event.design.x) + " " + numberText(event.design.y)
                                     : formatTarget(event.targets.front(), event.design);
    };
    if (isFingerEvent(event.kind)) {
        line += " " + numberText(event.id) + " " + position();
    } else if (event.kind == Kind::Tap) {
        line += " " + position();
    } else if (event.kind == Kind::Key) {
        line += " " + event.file + (event.pressed ? " press" : " release");
    } else if (event.kind == Kind::Expect) {
        for (const ScreenTarget& target : event.targets) {
            line += " " + formatTarget(target);
        }
    } else if (event.kind == Kind::Screenshot) {
        line += " " + event.file;
    } else if (event.kind == Kind::Resize) {
        // The cast picks the integer form of numberText, matching the whole pixels that
        // readSurfaceSize takes.
        line += " " + numberText(static_cast<unsigned>(event.size.width)) + "x" +
                numberText(static_cast<unsigned>(event.size.height));
    }
    // Kinds without a branch above, such as back or quit, are complete with the frame and the
    // verb, as in "300 quit".
    return line;
}
