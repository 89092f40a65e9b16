// What the selection screens show of a store that is damaged or tampered with.
#include <filesystem>

#include "MenuTestWorld.h"
#include "engine/SettingsStore.h"
#include "menus/WorldSelection.h"

namespace {

class StoredProgressTest : public MenuTestWorld {
protected:
    // Starts the game anew on a copy of a fixture file as its store.
    void StartOn(const char* fixture) {
        StopGame();
        std::filesystem::copy_file(std::string(VELMORA_FIXTURES_DIR) + "/store/" + fixture,
                                   engine::SettingsStore::fileIn((root_ / "store").string()),
                                   std::filesystem::copy_options::overwrite_existing);
        Start();
    }
    WorldSelection* OpenWorlds() {
        Fresh();
        Show(WorldSelection::scene());
        return Running<WorldSelection>();
    }
};

// Both files pass a quick check; the player's 3 stars and world 2 must still show.
TEST_F(StoredProgressTest, ADamagedKeyIndexStillShowsTheStarsAndTheOpenWorld) {
    for (const char* fixture : {"index-of-missing-rows.sqlite3", "emptied-index.sqlite3"}) {
        SCOPED_TRACE(fixture);
        StartOn(fixture);
        WorldSelection* screen = OpenWorlds();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Texts(FindSprite(screen, "totalWorldStatus.png")),
                  std::vector<std::string>{"3/360"});
        EXPECT_EQ(Texts(screen->GetItem(0).get()), std::vector<std::string>{"3/120"});
        EXPECT_TRUE(screen->GetItem(1)->isEnabled());
        EXPECT_FALSE(screen->GetItem(2)->isEnabled());

        // A result saved now is there on the next start.
        clsMain::SetLevelDataArray("world1day", {"unlocked", "1900", "2", "2"});
        Restart();
        EXPECT_EQ(clsMain::GetData("world1day"), "unlocked,2350,3,1*unlocked,1900,2,2");
    }
}

TEST_F(StoredProgressTest, StarCountsOutsideZeroToThreeAddNothingToAnyBadge) {
    clsMain::SaveData("world1day", "unlocked,1,2147483647,1*unlocked,1,3,2");
    clsMain::SaveData("world1night", "unlocked,1,2147483647,1*unlocked,1,-5,2");
    clsMain::SaveData("world2day", "unlocked,1,4,1*unlocked,1,2,2");
    WorldSelection* screen = OpenWorlds();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Texts(screen->GetItem(0).get()), std::vector<std::string>{"3/120"});
    EXPECT_EQ(Texts(screen->GetItem(1).get()), std::vector<std::string>{"2/120"});
    EXPECT_EQ(Texts(FindSprite(screen, "totalWorldStatus.png")), std::vector<std::string>{"5/360"});
}

}  // namespace
