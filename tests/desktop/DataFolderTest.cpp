/*
 * Checks in one table how the data folder follows from two values, the XDG data home and the home
 * folder, which are passed in as arguments.
 */
#include <gtest/gtest.h>

#include "DataFolder.h"

namespace {

TEST(DataFolder, FollowsTheXdgRulesAndIgnoresARelativeDataHome) {
    const struct {
        // nullptr stands for an unset variable. Unset, empty and relative values all fall back to
        // the home folder.
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data", "/home/p", "/data/velmora"},
        {nullptr, "/home/p", "/home/p/.local/share/velmora"},
        {"", "/home/p", "/home/p/.local/share/velmora"},
        {"relative/data", "/home/p", "/home/p/.local/share/velmora"},
        {"./data", "/home/p", "/home/p/.local/share/velmora"},
        {nullptr, nullptr, "velmora-data"},
        {"relative", "", "velmora-data"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaultDataFolder(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome == nullptr ? "(unset)" : c.xdgDataHome);
    }
}

}  // namespace
