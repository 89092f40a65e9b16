/*
 * Tests whole texts as numbers and writes outlines in their file form, such as
 * {X=1,Y=2}*{X=3,Y=4}.
 */
#include "TextNumbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace content {

bool isInteger(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    // Refuses both an empty text and a lone sign.
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        // The cast matters: isdigit is undefined for a negative char.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

bool isDecimal(const std::string& text) {
    // strtod would skip leading white space, so it is refused beforehand.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "12px" stops short of the end, and "1e999" overflows to infinity; both fail.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

std::string formatOutline(const std::vector<OutlinePoint>& points) {
    std::ostringstream out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            out << '*';
        }
        out << "{X=" << points[i].x << ",Y=" << points[i].y << '}';
    }
    return out.str();
}

}  // namespace content
