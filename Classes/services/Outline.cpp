/*
 * Turns outline text into vertices in one pass from left to right. ReadOutline cuts the text at
 * each star, ReadVertex checks a piece and splits it at its comma, and ReadPart converts the
 * number after the equals sign. They share one OutlineReading, and the first fault ends the pass.
 */
#include "services/Outline.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The number after the "=" of one part; false when the part has no "=".
bool ReadPart(std::string_view part, double& value, OutlineReading& reading) {
    const size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
        return false;
    }
    const std::string number(part.substr(eq + 1));
    char* end = nullptr;
    value = std::strtod(number.c_str(), &end);
    // strtod skips leading space and stops at the first odd character, so both are checked: "12px"
    // still gives 12 but counts as lenient.
    const bool plain =
        !number.empty() && !IsSpace(number.front()) && end == number.c_str() + number.size();
    if (!plain) {
        ++reading.lenientCoordinates;
    }
    return true;
}

const char* ReadVertex(std::string_view vertex, OutlineReading& reading) {
    vertex = TrimEnd(vertex);
    const size_t comma = vertex.find(',');
    if (comma == std::string_view::npos) {
        return "a vertex without its two parts";
    }
    if (vertex.find(',', comma + 1) != std::string_view::npos) {
        return "a vertex with more than two parts";
    }
    // The comma found above proves the vertex is not empty, so back() is valid.
    if (vertex.back() != '}') {
        return "a vertex whose second part lacks its closing \"}\"";
    }
    OutlinePoint point;
    // The second length leaves out the comma and the brace: "{X=12,Y=34}" has 11 characters and
    // its comma at 5, so 4 are read, "Y=34".
    if (!ReadPart(vertex.substr(0, comma), point.x, reading) ||
        !ReadPart(vertex.substr(comma + 1, vertex.size() - comma - 2), point.y, reading)) {
        return "a part without \"=\"";
    }
    reading.points.push_back(point);
    return nullptr;
}

}  // namespace

OutlineReading ReadOutline(const std::string& text) {
    OutlineReading reading;
    if (TrimEnd(text).empty()) {
        return reading;
    }
    std::string_view rest(text);
    while (true) {
        const size_t star = rest.find('*');
        if (const char* fault = ReadVertex(rest.substr(0, star), reading)) {
            reading.fault = fault;
            reading.points.clear();
            return reading;
        }
        if (star == std::string_view::npos) {
            return reading;
        }
        // After a trailing star the rest is empty, and the next round faults it for lack of a
        // comma.
        rest.remove_prefix(star + 1);
    }
}
