/*
 * Checks the level buttons of one world and mode: which of them open, what stars, times and totals
 * are shown, and how taps and drags are taken. Tests that need progress write it through clsMain
 * first, then call OpenSettled to build the screen from it. In a stored record the first field
 * opens or locks a level, the third gives its stars and the fourth its number, which picks the
 * button. Level numbers start at 1 while GetItem counts from 0, so level 7 is item 6.
 */
#include "menus/LevelSelection.h"

#include "MenuTestWorld.h"
#include "gameplay/LoadingScreen.h"
#include "menus/DriveInSelection.h"

namespace {

// Level buttons are 80 x 80 on an 88-unit pitch; the upper row of the centre page rests at
// y = 264 with its first column at x = 224.
constexpr engine::Vec2 LevelCentre(int column, int row) {
    // Column and row count from 0, and y grows upwards, so the lower row subtracts. LevelCentre(1,
    // 1) gives x = 224 + 88 = 312 and y = 264 - 88 = 176.
    return {224.f + 88.f * column, 264.f - 88.f * row};
}

class LevelSelectionTest : public MenuTestWorld {
protected:
    // World and mode must be set before the scene is made, because they decide which records it
    // shows. The 90 frames let the screen come to rest, so that fixed touch coordinates hit their
    // buttons, and clearing the requests makes later counts cover only what the test does.
    LevelSelection* OpenSettled(int world, const char* mode) {
        Fresh();
        clsMain::SetCurrentWorld(world);
        clsMain::SetCurrentDriveIn(mode);
        Show(LevelSelection::scene());
        Frames(90);
        requests_.clear();
        return Running<LevelSelection>();
    }
    // Keeps the order of the button's children, so a comparison also checks that yellow stars come
    // before black ones. A button without stars gives an empty list.
    static std::vector<std::string> Stars(const engine::Node* button) {
        std::vector<std::string> stars;
        for (const std::string& image : ChildImages(button)) {
            if (image == "starYellow.png" || image == "starBlack.png") {
                stars.push_back(image);
            }
        }
        return stars;
    }
};

TEST_F(LevelSelectionTest, FreshInstallOpensOnlyTheFirstLevelOfWorldOne) {
    struct Case {
        int world;
        const char* mode;
        bool firstOpen;
    };
    const Case cases[] = {{1, "day", true}, {1, "night", true}, {2, "day", false}};
    // An open level that has no record yet shows three black stars, whereas a locked one shows no
    // stars at all.
    const std::vector<std::string> black(3, "starBlack.png");
    for (const Case& c : cases) {
        LevelSelection* screen = OpenSettled(c.world, c.mode);
        ASSERT_NE(screen, nullptr);
        for (int index = 0; index < LevelSelection::kLevels; ++index) {
            auto button = screen->GetItem(index);
            // Day and night of world 1 each open their first level; in world 2 even index 0 stays
            // locked.
            const bool open = index == 0 && c.firstOpen;
            EXPECT_EQ(button->isEnabled(), open) << c.world << c.mode << " level " << index + 1;
            EXPECT_EQ(FindSprite(button.get(), "lock.png") != nullptr, !open);
            EXPECT_EQ(FindSprite(button.get(), "lockShadow.png") != nullptr, !open);
            if (open) {
                EXPECT_EQ(Texts(button.get()), std::vector<std::string>{"1"});
                EXPECT_EQ(Stars(button.get()), black);
            } else {
                EXPECT_TRUE(Texts(button.get()).empty());
                EXPECT_TRUE(Stars(button.get()).empty());
            }
        }
        EXPECT_EQ(Texts(FindSprite(screen, "totalWorldStatus.png")),
                  std::vector<std::string>{"0/60"});
    }
}

// A parked level shows its best time under its stars; one never parked shows none.
TEST_F(LevelSelectionTest, ParkedLevelsShowTheirBestTime) {
    Fresh();
    // Records are separated by an asterisk and their fields by commas, so this opens levels 1 to 3
    // with 3, 2 and 0 stars.
    clsMain::SaveData("world1day", "unlocked,3000,3,1*unlocked,2000,2,2*unlocked,0,0,3");
    // Times are kept under their own key as level=seconds: 18 shows as 00:18, and 75 is one minute
    // and 15 seconds, shown as 01:15.
    clsMain::SaveData("world1daytimes", "1=18*2=75");
    // A night time for level 3, which must not turn up on the day screen: there the third button
    // shows only its number.
    clsMain::SaveData("world1nighttimes", "3=9");
    LevelSelection* screen = OpenSettled(1, "day");
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> shown[] = {{"1", "00:18"}, {"2", "01:15"}, {"3"}};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(Texts(screen->GetItem(index).get()), shown[index]) << "level " << index + 1;
    }
}

TEST_F(LevelSelectionTest, StoredRecordsUnlockAndShowTheirStars) {
    const std::string y = "starYellow.png";
    const std::string b = "starBlack.png";
    struct Case {
        const char* stars;
        std::vector<std::string> shown;
    };
    // Counts from 0 to 3 turn that many stars yellow. A count out of range, such as 4, or text
    // that is no number shows three black stars, and the level still opens.
    const Case cases[] = {
        {"0", {b, b, b}}, {"1", {y, b, b}}, {"2", {y, y, b}},
        {"3", {y, y, y}}, {"4", {b, b, b}}, {"abc", {b, b, b}},
    };
    for (const Case& c : cases) {
        Fresh();
        clsMain::SaveData("world2night", std::string("unlocked,500,") + c.stars + ",7");
        LevelSelection* screen = OpenSettled(2, "night");
        auto button = screen->GetItem(6);
        EXPECT_TRUE(button->isEnabled()) << c.stars;
        EXPECT_EQ(Texts(button.get()), std::vector<std::string>{"7"});
        EXPECT_EQ(Stars(button.get()), c.shown) << c.stars;
    }

    // Saving the key again replaces the unlocked record of the last round, so level 7 has to be
    // locked once the screen is rebuilt.
    clsMain::SaveData("world2night", "locked,0,0,7");
    LevelSelection* screen = OpenSettled(2, "night");
    EXPECT_FALSE(screen->GetItem(6)->isEnabled());
}

TEST_F(LevelSelectionTest, TitleAndBadgeNameTheWorldAndMode) {
    // Two records with different level numbers are kept side by side, so the badge adds 2 and 3
    // stars to 5/60. World 1 by day must still read 0/60.
    clsMain::SetLevelDataArray("world3night", {"unlocked", "100", "2", "1"});
    clsMain::SetLevelDataArray("world3night", {"unlocked", "100", "3", "2"});
    struct Case {
        int world;
        const char* mode;
        std::vector<std::string> titles;
        const char* badge;
    };
    const Case cases[] = {{1, "day", {"WORLD: 1", "DAY"}, "0/60"},
                          {3, "night", {"WORLD: 3", "NIGHT"}, "5/60"}};
    for (const Case& c : cases) {
        LevelSelection* screen = OpenSettled(c.world, c.mode);
        std::vector<std::string> titles;
        for (const engine::Node* child : screen->children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                // Searching backwards from position 0 can only match at the very start, which
                // makes this a prefix test. Other labels on the screen are passed over, and the
                // order of the titles counts in the comparison.
                if (label->string().rfind("WORLD", 0) == 0 || label->string() == "DAY" ||
                    label->string() == "NIGHT") {
                    titles.push_back(label->string());
                }
            }
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(Texts(FindSprite(screen, "totalWorldStatus.png")),
                  std::vector<std::string>{c.badge});
    }
}

TEST_F(LevelSelectionTest, PressingLevelThirteenStartsItWithoutAFade) {
    clsMain::UnlockThisLevel("world1day", "13");
    LevelSelection* screen = OpenSettled(1, "day");
    // Level 13 is on the second page, which starts at level 11, so it takes the third column of
    // the upper row there: LevelCentre(2, 0). The 60 frames let the page finish sliding, and the
    // clearing drops any sound the arrow made.
    TapNode(screen->carousel().nextArrow());
    Frames(60);
    requests_.clear();
    Tap(LevelCentre(2, 0));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(clsMain::GetCurrentLevel(), 13);
    EXPECT_EQ(clsMain::GetLoadKey(), "GamePlay");
    // A single frame is enough for the loading screen to be running, which a fade would not allow.
    Frames(1);
    EXPECT_NE(Running<LoadingScreen>(), nullptr);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
}

TEST_F(LevelSelectionTest, LockedLevelsTakeNoPress) {
    OpenSettled(1, "day");
    Tap(LevelCentre(1, 0));
    EXPECT_TRUE(requests_.empty());
    EXPECT_EQ(clsMain::GetLoadKey(), "");
}

// An open level keeps the touch that begins on it, so the carousel does not follow the drag. A
// locked level or a gap lets it through.
TEST_F(LevelSelectionTest, ADragMovesThePagesUnlessItBeginsOnAnOpenLevel) {
    struct Case {
        const char* what;
        engine::Vec2 from;
        int page;
    };
    // The first two buttons span x = 184 to 264 and 272 to 352, so x = 268 lies in the middle of
    // the 8-unit gap.
    const Case cases[] = {
        {"on the open first level", LevelCentre(0, 0), 0},
        {"between two levels", {268.f, 264.f}, 1},
        {"on a locked level", LevelCentre(1, 1), 1},
    };
    for (const Case& c : cases) {
        LevelSelection* screen = OpenSettled(1, "day");
        // Moves 120 units to the left in two steps and ends at y = 420, above the upper row, whose
        // top edge is at 304. The touch is thus released away from the button it began on.
        Drag({c.from, {c.from.x - 60.f, 420.f}, {c.from.x - 120.f, 420.f}});
        EXPECT_EQ(screen->carousel().currentPage(), c.page) << c.what;
        if (c.page == 0) {
            // The page number alone would not reveal pages that had slid part of the way, so the
            // position of the second page is checked as well.
            EXPECT_EQ(screen->carousel().page(1)->position().x, 400.f) << "the pages moved";
        }
        EXPECT_EQ(clsMain::GetLoadKey(), "") << c.what;
    }
}

TEST_F(LevelSelectionTest, BackButtonAndBackKeyReturnToTheModeChoice) {
    // A failed ASSERT_NE returns from the lambda only, so the helper carries on after it.
    ExpectBackLeadsTo<DriveInSelection>([this] { ASSERT_NE(OpenSettled(1, "day"), nullptr); });
}

}  // namespace
