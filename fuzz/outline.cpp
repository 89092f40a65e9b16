// Collision outlines: the one reader the game and the validator share takes any text without
// fault; an outline it refuses has no vertices, and one it takes has a vertex per "*"-joined
// piece.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "level/Outline.h"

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
    return 0;
}
