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
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

bool isDecimal(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

namespace {

std::optional<double> numberAfterEquals(const std::string& part) {
    const std::size_t eq = part.find('=');
    if (eq == std::string::npos) {
        return std::nullopt;
    }
    const std::string number = part.substr(eq + 1);
    if (!isDecimal(number)) {
        return std::nullopt;
    }
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace

std::optional<std::vector<OutlinePoint>> parseOutline(const std::string& text) {
    std::vector<OutlinePoint> points;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t star = text.find('*', start);
        if (star == std::string::npos) {
            star = text.size();
        }
        const std::string vertex = text.substr(start, star - start);
        const std::size_t comma = vertex.find(',');
        if (comma == std::string::npos || vertex.find(',', comma + 1) != std::string::npos ||
            vertex.empty() || vertex.back() != '}') {
            return std::nullopt;
        }
        const auto x = numberAfterEquals(vertex.substr(0, comma));
        const auto y = numberAfterEquals(vertex.substr(comma + 1, vertex.size() - comma - 2));
        if (!x || !y) {
            return std::nullopt;
        }
        points.push_back({*x, *y});
        start = star + 1;
    }
    return points;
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
