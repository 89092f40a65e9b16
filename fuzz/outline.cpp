// Collision outlines: the one reader the game and the validator share takes any text without
// fault; an outline it refuses has no vertices, one it takes has a vertex per "*"-joined
// piece, and written out again as the generator writes outlines it reads back as the same
// vertices (to the six digits the writer keeps).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TextNumbers.h"
#include "services/Outline.h"

namespace {

bool Near(double a, double b) {
    return std::abs(a - b) <= 1e-5 * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

// The generator writes the pack's plain coordinates only.
bool Writable(const OutlineReading& reading) {
    return std::all_of(reading.points.begin(), reading.points.end(), [](const OutlinePoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < 1e300 &&
               std::abs(p.y) < 1e300;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const OutlineReading reading = ReadOutline(text);
    if (!reading.fault.empty()) {
        if (!reading.points.empty()) {
            std::abort();
        }
        return 0;
    }
    const bool blank = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    const size_t pieces = blank ? 0 : std::count(text.begin(), text.end(), '*') + 1;
    if (reading.points.size() != pieces) {
        std::abort();
    }
    if (!Writable(reading)) {
        return 0;
    }
    const OutlineReading again = ReadOutline(content::formatOutline(reading.points));
    if (!again.fault.empty() || again.lenientCoordinates != 0 ||
        again.points.size() != reading.points.size()) {
        std::abort();
    }
    for (size_t i = 0; i < reading.points.size(); ++i) {
        if (!Near(reading.points[i].x, again.points[i].x) ||
            !Near(reading.points[i].y, again.points[i].y)) {
            std::abort();
        }
    }
    return 0;
}
