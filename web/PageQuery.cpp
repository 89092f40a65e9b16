/*
 * Reads the address's query into a PageRequest in one pass over its name=value pairs, left to
 * right. A value that fails its check fills in error and returns at once, leaving the fields of
 * earlier pairs set, so a caller must look at error first, as frame() in main.cpp does. Unknown
 * names are skipped, and nothing is percent-decoded. A repeated size, script or level replaces the
 * earlier one, while a repeated drives adds to the list.
 */
#include "PageQuery.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// Every level of the game by day and by night, with room to spare.
constexpr size_t kMostDrives = 1000;

std::optional<int> readPositive(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so end must reach the end of the
    // text: "800px" is refused, not read as 800. A minus sign does parse, so the lower bound
    // matters too.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 8192) {
        return std::nullopt;
    }
    return value;
}

// A script's name stays a plain name: nothing the address holds can reach outside the folder.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for a negative char, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
    });
}

}  // namespace

PageRequest readPageQuery(std::string_view query) {
    PageRequest request;
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        // Without a further '&', end is npos and end + 1 would wrap to 0, leaving query as it was
        // and the loop endless.
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        const size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        if (name == "size") {
            const size_t x = value.find('x');
            const std::optional<int> width =
                x == std::string_view::npos ? std::nullopt : readPositive(value.substr(0, x));
            const std::optional<int> height =
                x == std::string_view::npos ? std::nullopt : readPositive(value.substr(x + 1));
            if (!width || !height) {
                request.error =
                    "size must be WIDTHxHEIGHT in pixels, not \"" + std::string(value) + "\"";
                return request;
            }
            request.size = engine::Size{static_cast<float>(*width), static_cast<float>(*height)};
        } else if (name == "script") {
            if (!isPlainName(value)) {
                request.error = "script must name a script of the demo folder, not \"" +
                                std::string(value) + "\"";
                return request;
            }
            request.script = std::string(value);
        } else if (name == "level") {
            request.level = readLevelChoice(value);
            if (!request.level) {
                request.error =
                    "level must be WORLD-LEVEL[-day|-night], not \"" + std::string(value) + "\"";
                return request;
            }
        } else if (name == "drives") {
            size_t start = 0;
            for (;;) {
                const size_t comma = value.find(',', start);
                // At the last item comma is npos, and substr cuts the oversized length to what is
                // left. In "1-1-day,1-1-night" the first comma is at 7, so the items start at 0
                // and 8.
                const std::string_view item = value.substr(start, comma - start);
                const std::optional<LevelChoice> drive = readLevelChoice(item);
                if (!drive) {
                    request.error = "drives must list WORLD-LEVEL[-day|-night] levels, not \"" +
                                    std::string(item) + "\"";
                    return request;
                }
                // Checked before the push, so a list of exactly kMostDrives levels still passes.
                if (request.drives.size() == kMostDrives) {
                    request.error =
                        "drives names more than " + std::to_string(kMostDrives) + " levels";
                    return request;
                }
                request.drives.push_back(*drive);
                if (comma == std::string_view::npos) {
                    break;
                }
                start = comma + 1;
            }
        }
    }
    // Each asks the page for a different run.
    if (static_cast<int>(!request.script.empty()) + static_cast<int>(request.level.has_value()) +
            static_cast<int>(!request.drives.empty()) >
        1) {
        // "script=a&level=1-1" adds up to 2 and ends here; size is not counted, so it goes with
        // any of them.
        request.error = "ask for one of script, level and drives";
    }
    return request;
}
