/*
 * Checks how a remembered window position is made to fit the displays present now, and how it is
 * stored on disk. The first test feeds placements to fitPlacement and compares the result, where
 * nullopt means the stored one is unusable. The second writes and reads a real file in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WindowPlacement.h"

namespace {

// Two displays side by side, the right one smaller and a little lower.
const std::vector<engine::Rect> kDisplays = {{0, 0, 1920, 1080}, {1920, 100, 1280, 800}};

TEST(WindowPlacement, AStoredPlacementIsKeptWhollyOnADisplay) {
    // The third case reaches from 1500 to 2300, past the first display's right edge at 1920, so it
    // moves left to 1920 - 800 = 1120 and keeps its size. A placement larger than its display
    // takes on that display's whole rectangle.
    const struct {
        WindowPlacement stored;
        std::optional<WindowPlacement> opened;
        const char* why;
    } cases[] = {
        {{100, 50, 1280, 720}, WindowPlacement{100, 50, 1280, 720}, "fits as it was"},
        {{2000, 200, 1000, 600}, WindowPlacement{2000, 200, 1000, 600}, "on the second display"},
        {{1500, 50, 800, 480}, WindowPlacement{1120, 50, 800, 480}, "pulled back from the edge"},
        {{-5000, -5000, 800, 480}, WindowPlacement{0, 0, 800, 480}, "off every display"},
        {{0, 0, 9000, 5000}, WindowPlacement{0, 0, 1920, 1080}, "larger than its display"},
        {{1950, 150, 1500, 900}, WindowPlacement{1920, 100, 1280, 800}, "larger than the second"},
        {{0, 0, 319, 480}, std::nullopt, "too narrow to tap"},
        {{0, 0, 800, -480}, std::nullopt, "no height"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitPlacement(c.stored, kDisplays), c.opened) << c.why;
    }
    EXPECT_EQ(fitPlacement({0, 0, 800, 480}, {}), std::nullopt) << "no display";
}

TEST(WindowPlacement, TheFileHoldsFourNumbersOrNothingUsable) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("velmora-placement-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    EXPECT_EQ(readWindowPlacement(dir.string()), std::nullopt) << "no file yet";
    // The folder does not exist at this point, so writing must create it. The negative y has to
    // survive the round trip.
    ASSERT_TRUE(writeWindowPlacement(dir.string(), {12, -34, 1024, 600}));
    EXPECT_EQ(readWindowPlacement(dir.string()), (WindowPlacement{12, -34, 1024, 600}));

    for (const char* text :
         {"", "1 2 3", "1 2 3 4 5", "a b c d", "1 2 3.5 4", "1 2 99999999999999999999 4"}) {
        // The temporary stream closes at the end of this statement, so the read that follows sees
        // the new text. If the reader used another file, it would still return the placement
        // written above and fail the check.
        std::ofstream(dir / "window-placement", std::ios::trunc) << text << "\n";
        EXPECT_EQ(readWindowPlacement(dir.string()), std::nullopt) << "'" << text << "'";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
