/*
 * Resolves a readable font name to a font file through fontconfig. The name is first split into a
 * family and trailing style words, which together form a fontconfig pattern; the pattern is then
 * completed with the configured rules and defaults and matched to a font. Any step that fails
 * yields an empty string.
 */
#include "SystemFont.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

struct StyleWord {
    std::string_view word;
    std::string_view property;
};

// Trailing words of a font name that describe its style rather than its family.
constexpr std::array<StyleWord, 9> kStyleWords{{{"bold", "bold"},
                                                {"italic", "italic"},
                                                {"oblique", "oblique"},
                                                {"light", "light"},
                                                {"medium", "medium"},
                                                {"black", "black"},
                                                {"semibold", "semibold"},
                                                {"condensed", "condensed"},
                                                {"regular", "regular"}}};

// Lowercases only the first argument, so the second must already be lowercase, as the words in
// kStyleWords are.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) {
            return false;
        }
    }
    return true;
}

// "Arial Bold Italic" becomes the fontconfig pattern "Arial:bold:italic".
std::string patternFor(std::string_view name) {
    // Style words are peeled off the end until one is not recognised. "Arial Bold Italic" first
    // gives ":italic", then ":bold" goes in front of it, leaving "Arial" as the family. A name
    // without a space stays a family even if it is a style word.
    std::string styles;
    for (;;) {
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        const size_t space = name.rfind(' ');
        if (space == std::string_view::npos) {
            break;
        }
        const std::string_view last = name.substr(space + 1);
        const StyleWord* style = nullptr;
        for (const StyleWord& candidate : kStyleWords) {
            if (sameWord(last, candidate.word)) {
                style = &candidate;
            }
        }
        if (style == nullptr) {
            break;
        }
        styles.insert(0, ":" + std::string(style->property));
        name = name.substr(0, space);
    }
    // A family name may not carry fontconfig's own separators.
    std::string family;
    for (char c : name) {
        if (c == ':' || c == '-' || c == ',' || c == '\\') {
            family += '\\';
        }
        family += c;
    }
    return family + styles;
}

}  // namespace

std::string systemFontFile(std::string_view name) {
    // Initialisation runs once, on the first call, and its result is kept, so a failure is not
    // retried.
    static const bool ready = [] {
        if (!FcInit()) {
            return false;
        }
        // Hand fontconfig's caches back at exit so leak checkers see a clean process.
        std::atexit(FcFini);
        return true;
    }();
    if (!ready) {
        return {};
    }
    const std::string patternText = patternFor(name);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (pattern == nullptr) {
        return {};
    }
    // The label renderer draws outline fonts only.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig expects both substitutions before a match: the first applies the configured
    // rules, the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return {};
    }
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the matched pattern, so it is copied into file before that pattern is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
        file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
    return file;
}

}  // namespace engine
