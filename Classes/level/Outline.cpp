/*
 * Turns outline text into vertices by cutting it at the stars and reading two numbers from each
 * piece. A piece that fails to parse is skipped without ending the loop, and the others keep their
 * order.
 */
#include "level/Outline.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

// The number after the "=" of one part, read as C strtod does.
std::optional<float> PartValue(std::string_view part) {
    const size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string number(part.substr(eq + 1));
    // The view need not end in a null, so strtod gets its own string. Text that is no number reads
    // as 0 and still counts as a value.
    return static_cast<float>(std::strtod(number.c_str(), nullptr));
}

std::optional<engine::Vec2> ParseVertex(std::string_view vertex) {
    const size_t comma = vertex.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view second = vertex.substr(comma + 1);
    const size_t brace = second.rfind('}');
    if (brace == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = PartValue(vertex.substr(0, comma));
    const auto y = PartValue(second.substr(0, brace));
    if (!x || !y) {
        return std::nullopt;
    }
    return engine::Vec2(*x, *y);
}

}  // namespace

std::vector<engine::Vec2> ParseOutline(const std::string& polygonPoints) {
    std::vector<engine::Vec2> outline;
    std::string_view rest(polygonPoints);
    while (!rest.empty()) {
        const size_t star = rest.find('*');
        // Without a further star, star is npos and substr takes the whole remainder.
        if (auto vertex = ParseVertex(rest.substr(0, star))) {
            outline.push_back(*vertex);
        }
        if (star == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(star + 1);
    }
    return outline;
}
