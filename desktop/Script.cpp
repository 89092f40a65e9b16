/*
 * Converts between script text and ScriptEvent values, in both directions. parseScript cuts the
 * text into lines, drops comments, splits each line into words and lets readEvent fill one event;
 * the first bad line ends the parse. formatScriptEvent writes an event back in the same word
 * order. Both directions share kVerbs and isTouch, so a new kind of event needs its entry there
 * and its arguments handled in both functions.
 */
#include "Script.h"

#include <algorithm>
#include <charconv>

namespace {

struct Verb {
    std::string_view word;
    ScriptEvent::Kind kind;
};

// Read both ways: readEvent looks up a kind by its word, wordOf a word by its kind. A kind left
// out here could not be parsed and would be written with an empty word.
constexpr Verb kVerbs[] = {
    {"down", ScriptEvent::Kind::Down},
    {"move", ScriptEvent::Kind::Move},
    {"up", ScriptEvent::Kind::Up},
    {"cancel", ScriptEvent::Kind::Cancel},
    {"back", ScriptEvent::Kind::Back},
    {"background", ScriptEvent::Kind::Background},
    {"foreground", ScriptEvent::Kind::Foreground},
    {"screenshot", ScriptEvent::Kind::Screenshot},
    {"contextloss", ScriptEvent::Kind::ContextLoss},
    {"quit", ScriptEvent::Kind::Quit},
};

bool isTouch(ScriptEvent::Kind kind) {
    return kind == ScriptEvent::Kind::Down || kind == ScriptEvent::Kind::Move ||
           kind == ScriptEvent::Kind::Up || kind == ScriptEvent::Kind::Cancel;
}

std::string_view wordOf(ScriptEvent::Kind kind) {
    for (const Verb& verb : kVerbs) {
        if (verb.kind == kind) {
            return verb.word;
        }
    }
    return {};
}

// Runs of separators count as one, so no empty words come out. Carriage return is a separator too,
// which lets files with Windows line ends parse.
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

// The number must fill the whole word: "12x" stops at the x and is refused, as is a value too
// large for T.
template <class T>
bool readNumber(std::string_view word, T& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Without a given precision, to_chars writes the shortest text that from_chars reads back as the
// same value, so float coordinates survive a round trip exactly. 32 characters are enough for the
// types used here.
template <class T>
std::string numberText(T value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, ptr);
}

// The reason the words are not an event, or "" when `event` now holds it.
std::string readEvent(const std::vector<std::string_view>& words, ScriptEvent& event) {
    // words must not be empty here; parseScript skips blank lines before calling.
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
    size_t expected = 2;
    if (isTouch(event.kind)) {
        expected = 5;
        if (words.size() != expected || !readNumber(words[2], event.id) ||
            !readNumber(words[3], event.design.x) || !readNumber(words[4], event.design.y)) {
            return std::string(verb->word) + " needs <id> <x> <y>";
        }
    } else if (event.kind == ScriptEvent::Kind::Screenshot) {
        expected = 3;
        if (words.size() != expected) {
            return "screenshot needs one file name";
        }
        event.file = std::string(words[2]);
    }
    // Touches and screenshots have checked their own count by now, so this catches extra words
    // after the plain verbs, such as "10 back now".
    if (words.size() != expected) {
        return "unexpected text after '" + std::string(verb->word) + "'";
    }
    return {};
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
    ParsedScript result;
    int lineNumber = 0;
    size_t start = 0;
    // With <= a last line without a newline is still read. Text that ends in a newline, or is
    // empty, gives one more empty line, which is skipped; start then passes the end and the loop
    // stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Without a "#", find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        ScriptEvent event;
        std::string reason = readEvent(words, event);
        if (!reason.empty()) {
            // A failed parse hands out no events at all, not the ones before the bad line.
            // lineNumber has counted blank and comment lines too, so it matches an editor's
            // numbering.
            result.events.clear();
            result.errorLine = lineNumber;
            result.error = std::move(reason);
            return result;
        }
        result.events.push_back(std::move(event));
    }
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return result;
}

std::string formatScriptEvent(const ScriptEvent& event) {
    std::string line = numberText(event.frame) + " " + std::string(wordOf(event.kind));
    if (isTouch(event.kind)) {
        line += " " + numberText(event.id) + " " + numberText(event.design.x) + " " +
                numberText(event.design.y);
    } else if (event.kind == ScriptEvent::Kind::Screenshot) {
        line += " " + event.file;
    }
    return line;
}
