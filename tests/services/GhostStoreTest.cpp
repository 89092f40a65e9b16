#include "services/GhostStore.h"

#include <gtest/gtest.h>

#include <string>

#include "services/StoreOnTempDir.h"
#include "services/clsMain.h"

class GhostStoreOnDisk : public StoreOnTempDir {};

// A kept drive is read back after a restart under its own world, drive-in and level only.
TEST_F(GhostStoreOnDisk, KeepsOneDrivePerWorldDriveInAndLevel) {
    ASSERT_TRUE(GhostStore::Keep(1, "day", 7, "0 key up press\n90 key up release\n"));
    ASSERT_TRUE(GhostStore::Keep(1, "night", 7, "3 down 1 40 50\n"));
    restart();
    EXPECT_EQ(GhostStore::Kept(1, "day", 7), "0 key up press\n90 key up release\n");
    EXPECT_EQ(GhostStore::Kept(1, "night", 7), "3 down 1 40 50\n");
    EXPECT_EQ(GhostStore::Kept(2, "day", 7), std::nullopt);
    EXPECT_EQ(GhostStore::Kept(1, "day", 17), std::nullopt);
    // Under its own key, scrambled like the progress.
    EXPECT_NE(raw("world1dayghost7"), "");
    EXPECT_NE(raw("world1dayghost7"), "0 key up press\n90 key up release\n");
}

// A drive above the cap is neither kept (the one kept before stays) nor, when such a value is
// found in the store, read.
TEST_F(GhostStoreOnDisk, RefusesDrivesAboveTheCap) {
    ASSERT_TRUE(GhostStore::Keep(2, "day", 3, "0 key up press\n"));
    const std::string line = "12 move 1 412.33331 80.666664\n";
    std::string large;
    while (large.size() + line.size() <= GhostStore::kMaxBytes) {
        large += line;
    }
    EXPECT_TRUE(GhostStore::Keep(2, "day", 4, large));
    EXPECT_FALSE(GhostStore::Keep(2, "day", 3, large + line));
    EXPECT_FALSE(GhostStore::Keep(2, "day", 3, ""));
    restart();
    EXPECT_EQ(GhostStore::Kept(2, "day", 3), "0 key up press\n");
    EXPECT_EQ(GhostStore::Kept(2, "day", 4), large);

    clsMain::SaveData(GhostStore::KeyFor(2, "day", 5), large + line);
    EXPECT_EQ(GhostStore::Kept(2, "day", 5), std::nullopt);
}

// GHOST is on until it is turned off, and stays as it was set.
TEST_F(GhostStoreOnDisk, TheSwitchIsOnByDefaultAndPersists) {
    EXPECT_TRUE(GhostStore::IsShown());
    GhostStore::SetShown(false);
    restart();
    EXPECT_FALSE(GhostStore::IsShown());
    GhostStore::SetShown(true);
    restart();
    EXPECT_TRUE(GhostStore::IsShown());
}
