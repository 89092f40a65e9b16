// Collision outlines: the game's reader and the validator's read any text without fault, and
// an outline the validator accepts reaches the game as the same vertices.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TextNumbers.h"
#include "level/Outline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<engine::Vec2> game = ParseOutline(text);
    const auto checked = content::parseOutline(text);
    if (!checked) {
        return 0;
    }
    if (checked->size() != game.size()) {
        std::abort();
    }
    for (size_t i = 0; i < game.size(); ++i) {
        if (static_cast<float>((*checked)[i].x) != game[i].x ||
            static_cast<float>((*checked)[i].y) != game[i].y) {
            std::abort();
        }
    }
    return 0;
}
