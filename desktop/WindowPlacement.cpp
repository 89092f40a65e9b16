/*
 * Stores the window's place and size as one line of text and makes a stored placement fit the
 * present displays. Reading and writing share fileIn, so both use the same file. Neither checks
 * the numbers against the desktop; that is left to fitPlacement, which a placement should pass
 * through before use.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kFileName = "window-placement";

std::filesystem::path fileIn(const std::string& dataDir) {
    return std::filesystem::path(dataDir) / kFileName;
}

// Keeps a span inside an area along one axis: with an area from 0 to 1920 and a length of 800, a
// start of 1500 becomes 1120. The max covers a span longer than the area, where high falls below
// low, which std::clamp does not allow; the start is then the area's own.
int clampInto(int start, int length, double areaStart, double areaLength) {
    const int low = static_cast<int>(areaStart);
    const int high = static_cast<int>(areaStart + areaLength) - length;
    return std::clamp(start, low, std::max(low, high));
}

}  // namespace

std::optional<WindowPlacement> readWindowPlacement(const std::string& dataDir) {
    std::ifstream in(fileIn(dataDir));
    if (!in) {
        return std::nullopt;
    }
    std::string line;
    std::getline(in, line);
    std::istringstream words(line);
    WindowPlacement placement;
    std::string rest;
    // Only the first line counts, and a fifth word on it makes the file invalid.
    if (!(words >> placement.x >> placement.y >> placement.width >> placement.height) ||
        (words >> rest)) {
        return std::nullopt;
    }
    return placement;
}

bool writeWindowPlacement(const std::string& dataDir, const WindowPlacement& placement) {
    std::error_code ignored;
    // An error here needs no check of its own: if the folder is missing, the file does not open
    // and fail() reports it below.
    std::filesystem::create_directories(dataDir, ignored);
    std::ofstream out(fileIn(dataDir), std::ios::trunc);
    out << placement.x << " " << placement.y << " " << placement.width << " " << placement.height
        << "\n";
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows
    // in fail().
    out.close();
    return !out.fail();
}

std::optional<WindowPlacement> fitPlacement(WindowPlacement placement,
                                            const std::vector<engine::Rect>& displays) {
    if (displays.empty() || placement.width < kMinimumWindowWidth ||
        placement.height < kMinimumWindowHeight) {
        return std::nullopt;
    }
    const float centreX = static_cast<float>(placement.x) + static_cast<float>(placement.width) / 2;
    const float centreY =
        static_cast<float>(placement.y) + static_cast<float>(placement.height) / 2;
    // The far edges are excluded, so a centre exactly on the border of two side-by-side displays
    // belongs to just one of them.
    const auto holder = std::find_if(displays.begin(), displays.end(), [&](const engine::Rect& d) {
        return centreX >= d.minX() && centreX < d.maxX() && centreY >= d.minY() &&
               centreY < d.maxY();
    });
    const engine::Rect& display = holder != displays.end() ? *holder : displays.front();
    // The size is cut first because clampInto needs the final length to place the window.
    placement.width = std::min(placement.width, static_cast<int>(display.size.width));
    placement.height = std::min(placement.height, static_cast<int>(display.size.height));
    placement.x = clampInto(placement.x, placement.width, display.origin.x, display.size.width);
    placement.y = clampInto(placement.y, placement.height, display.origin.y, display.size.height);
    return placement;
}
