#include "services/BestTimes.h"

#include <gtest/gtest.h>

#include <string>

#include "services/StoreOnTempDir.h"
#include "services/clsMain.h"

class BestTimesStore : public StoreOnTempDir {};

// Each offer in turn on one level and what stays stored, read back after a restart so that
// only what reached the disk counts.
TEST_F(BestTimesStore, KeepsTheFastestTimePerLevelWorldAndDriveIn) {
    struct Offer {
        int world;
        const char* driveIn;
        int level, seconds;
        bool kept;
    };
    const Offer offers[] = {
        {1, "day", 3, 40, true},    // the first time is always kept
        {1, "day", 3, 41, false},   // slower
        {1, "day", 3, 40, false},   // as fast is no better
        {1, "day", 3, 25, true},    // faster
        {1, "night", 3, 50, true},  // the night keeps its own
        {2, "day", 3, 60, true},    // so does each world
        {1, "day", 13, 70, true},   // level 13 is not level 3
    };
    for (const Offer& o : offers) {
        EXPECT_EQ(BestTimes::Offer(o.world, o.driveIn, o.level, o.seconds), o.kept)
            << o.world << o.driveIn << " level " << o.level << " in " << o.seconds;
    }
    restart();
    EXPECT_EQ(BestTimes::Get(1, "day", 3), 25);
    EXPECT_EQ(BestTimes::Get(1, "night", 3), 50);
    EXPECT_EQ(BestTimes::Get(2, "day", 3), 60);
    EXPECT_EQ(BestTimes::Get(1, "day", 13), 70);
    EXPECT_EQ(BestTimes::Get(1, "day", 4), std::nullopt);
    EXPECT_EQ(BestTimes::Get(3, "day", 3), std::nullopt);
    // Beside the stars' key, scrambled as every stored value is.
    EXPECT_EQ(clsMain::GetData("world1daytimes"), "3=25*13=70");
    EXPECT_NE(raw("world1daytimes"), "3=25*13=70");
}

TEST_F(BestTimesStore, DamagedRecordsAreSkippedAndKept) {
    clsMain::SaveData("world1daytimes", "x*=5*4=*7=abc*2=30");
    EXPECT_EQ(BestTimes::Get(1, "day", 4), std::nullopt);
    EXPECT_EQ(BestTimes::Get(1, "day", 2), 30);
    EXPECT_TRUE(BestTimes::Offer(1, "day", 4, 12));
    EXPECT_EQ(clsMain::GetData("world1daytimes"), "x*=5*4=*7=abc*2=30*4=12");
}
