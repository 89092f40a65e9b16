/*
 * Opens the world selection screen on a prepared store, steers it with touches, the back key or
 * direct carousel calls, and checks badges, locks, sounds and the screen that follows. Progress is
 * written before the screen is opened, frames then run so that the pages move, and input comes
 * last. The world chosen by a tap is read back from clsMain, sounds from the recorded audio
 * requests. Clearing those requests just before an action makes the counts belong to that action
 * alone.
 */
#include "menus/WorldSelection.h"

#include "MenuTestWorld.h"
#include "menus/DriveInSelection.h"
#include "menus/MainMenuScreen.h"

namespace {

// On this screen the centre page rests at (400, 216); its world button covers
// (250..550, 116..316). Drags run along y = 400, clear of every button.
constexpr engine::Vec2 kWorldCentre{400.f, 216.f};
constexpr float kDragY = 400.f;
constexpr float kCentreX = 400.f;

class WorldSelectionTest : public MenuTestWorld {
protected:
    // The director owns the screen, and the next Open drops it, so a pointer from an earlier call
    // must not be used after that.
    WorldSelection* Open() {
        Fresh();
        Show(WorldSelection::scene());
        return Running<WorldSelection>();
    }
    // Past the start delay, with the pages settled in their slots.
    WorldSelection* OpenSettled() {
        // 90 frames are 1.5 s, enough for the start delay and the easing after it. A test that
        // looks at the delay itself has to use Open instead.
        WorldSelection* screen = Open();
        Frames(90);
        requests_.clear();
        return screen;
    }
    // The carousel's page(i) counts slots, not worlds: 1 is the centre slot and 0 and 2 are its
    // neighbours, whichever world is shown.
    static float CentreX(WorldSelection* screen) {
        return screen->carousel().page(1)->position().x;
    }
};

TEST_F(WorldSelectionTest, FreshInstallLocksWorldsTwoAndThreeAndCountsNoStars) {
    WorldSelection* screen = Open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        int index;
        bool enabled;
        bool lockOverlay;
        std::vector<std::string> badge;
    };
    // The fourth entry is disabled and counts as locked, yet has neither lock overlay nor badge,
    // so the overlay can't stand in for isLocked.
    const Case cases[] = {
        {0, true, false, {"0/120"}},
        {1, false, true, {"0/120"}},
        {2, false, true, {"0/120"}},
        {3, false, false, {}},
    };
    for (const Case& c : cases) {
        auto button = screen->GetItem(c.index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), c.enabled) << "world index " << c.index;
        EXPECT_EQ(FindSprite(button.get(), "worldLocked.png") != nullptr, c.lockOverlay)
            << "world index " << c.index;
        EXPECT_NE(FindSprite(button.get(), "world.png"), nullptr) << "world index " << c.index;
        EXPECT_EQ(Texts(button.get()), c.badge) << "world index " << c.index;
        EXPECT_EQ(screen->isLocked(c.index), !c.enabled) << "world index " << c.index;
    }
    engine::Node* total = FindSprite(screen, "totalWorldStatus.png");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(Texts(total), std::vector<std::string>{"0/360"});
}

// The third stored field holds the stars. World 1 adds day and night, 3 + 2 = 5, world 3 has 1
// from its night alone, and the total is 5 + 1 = 6.
TEST_F(WorldSelectionTest, BadgesCountDayAndNightAndTheTotalCountsEveryKey) {
    clsMain::SetLevelDataArray("world1day", {"unlocked", "900", "3", "1"});
    clsMain::SetLevelDataArray("world1night", {"unlocked", "700", "2", "1"});
    clsMain::SetLevelDataArray("world3night", {"unlocked", "500", "1", "4"});
    WorldSelection* screen = Open();
    EXPECT_EQ(Texts(screen->GetItem(0).get()), std::vector<std::string>{"5/120"});
    EXPECT_EQ(Texts(screen->GetItem(2).get()), std::vector<std::string>{"1/120"});
    EXPECT_EQ(Texts(FindSprite(screen, "totalWorldStatus.png")), std::vector<std::string>{"6/360"});
}

TEST_F(WorldSelectionTest, StoredUnlockOpensWorldTwo) {
    clsMain::SaveData("isworld2unlocked", "y");
    WorldSelection* screen = OpenSettled();
    auto button = screen->GetItem(1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(FindSprite(button.get(), "worldLocked.png"), nullptr);

    screen->carousel().SetNext();
    // The page needs these frames to ease into the centre, where the tap expects its button.
    Frames(60);
    requests_.clear();
    Tap(kWorldCentre);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(clsMain::GetCurrentWorld(), 2);
    FinishFade();
    EXPECT_NE(Running<DriveInSelection>(), nullptr);
}

// Stepping forward destroys the pages that fall off the left; a tap must only ever look at the
// world buttons of the pages still held (sanitizer builds catch a look at a destroyed one).
TEST_F(WorldSelectionTest, TapAfterPagingFindsOnlyTheShownWorld) {
    clsMain::SaveData("isworld2unlocked", "y");
    clsMain::SaveData("isworld3unlocked", "y");
    WorldSelection* screen = OpenSettled();
    // The second step comes before any frame has run, so it starts while the pages are still out
    // of their slots; two steps from index 0 must still end on world 3.
    screen->carousel().SetNext();
    screen->carousel().SetNext();
    Frames(60);
    Tap(kWorldCentre);
    EXPECT_EQ(clsMain::GetCurrentWorld(), 3);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(WorldSelectionTest, ShortTouchOnAWorldSelectsItWithOneClick) {
    // Start leaves world 1 current, so another value is set here; otherwise the check for 1 below
    // would pass even if the tap selected nothing.
    clsMain::SetCurrentWorld(3);
    OpenSettled();
    Press(kWorldCentre);
    Frames(1);
    // A finger that shifts 6 units on both axes still taps, while the 12-unit drag in the next
    // test no longer does.
    MoveTo({kWorldCentre.x + 6.f, kWorldCentre.y - 6.f});
    Frames(1);
    Release({kWorldCentre.x + 6.f, kWorldCentre.y - 6.f});
    Frames(1);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Scrolls(), 0);
    EXPECT_EQ(clsMain::GetCurrentWorld(), 1);
    FinishFade();
    EXPECT_NE(Running<DriveInSelection>(), nullptr);
}

// Moving left steps forward once the release is more than 2 units from the anchor: 2 keeps page 0,
// 2.5 goes to page 1. Since each case starts on page 0 and a step plays one scroll sound, the
// expected page doubles as the scroll count.
TEST_F(WorldSelectionTest, TouchesThatAreNoTapGoThroughTheSwipeDecision) {
    struct Case {
        const char* what;
        std::vector<engine::Vec2> path;
        int page;
    };
    const Case cases[] = {
        {"a 12-unit drag that began on the world", {kWorldCentre, {388.f, 216.f}}, 1},
        {"a 3-unit drag outside every world", {{500.f, kDragY}, {497.f, kDragY}}, 1},
        {"a release 2 units from the anchor", {{500.f, kDragY}, {498.f, kDragY}}, 0},
        {"a release 2.5 units from the anchor", {{500.f, kDragY}, {497.5f, kDragY}}, 1},
    };
    for (const Case& c : cases) {
        WorldSelection* screen = OpenSettled();
        Drag(c.path);
        EXPECT_EQ(screen->carousel().currentPage(), c.page) << c.what;
        EXPECT_EQ(Scrolls(), c.page) << c.what;
        EXPECT_EQ(Clicks(), 0) << c.what;
        EXPECT_EQ(clsMain::GetCurrentWorld(), 1) << c.what;
        EXPECT_FALSE(engine::Director::instance().isInTransition()) << c.what;
    }
}

TEST_F(WorldSelectionTest, LockedWorldAndTheFourthPageIgnoreTaps) {
    WorldSelection* screen = OpenSettled();
    for (int page = 1; page <= 3; ++page) {
        screen->carousel().SetNext();
        Frames(60);
        requests_.clear();
        Tap(kWorldCentre);
        EXPECT_EQ(screen->carousel().currentPage(), page);
        // Stricter than counting clicks: a refused tap may ask for no audio at all.
        EXPECT_TRUE(requests_.empty()) << "page " << page;
        EXPECT_FALSE(engine::Director::instance().isInTransition()) << "page " << page;
    }
}

TEST_F(WorldSelectionTest, IndicatorAndArrowsFollowThePage) {
    WorldSelection* screen = OpenSettled();
    PagedCarousel& carousel = screen->carousel();
    EXPECT_EQ(carousel.indicator()->string(), "1 / 4");
    EXPECT_FALSE(carousel.prevArrow()->isVisible());
    EXPECT_TRUE(carousel.nextArrow()->isVisible());

    const char* expected[] = {"2 / 4", "3 / 4", "4 / 4"};
    for (const char* text : expected) {
        requests_.clear();
        // The tap runs a single frame, so the label and arrows are checked, and the next arrow is
        // tapped, long before the pages have come to rest.
        TapNode(carousel.nextArrow());
        EXPECT_EQ(Clicks(), 1) << text;
        EXPECT_EQ(Scrolls(), 1) << text;
        EXPECT_EQ(carousel.indicator()->string(), text);
        EXPECT_TRUE(carousel.prevArrow()->isVisible()) << text;
    }
    EXPECT_FALSE(carousel.nextArrow()->isVisible());

    requests_.clear();
    TapNode(carousel.prevArrow());
    EXPECT_EQ(carousel.indicator()->string(), "3 / 4");
    EXPECT_TRUE(carousel.nextArrow()->isVisible());
}

// Show has already run one frame, so the loop ends at frame 39, or 0.65 s, with the pages unmoved.
// Six frames later, at 0.75 s, easing must have begun. Until then the label reads "page" and both
// arrows are visible, even though the first page has no previous one.
TEST_F(WorldSelectionTest, NothingEasesDuringTheStartDelay) {
    WorldSelection* screen = Open();
    PagedCarousel& carousel = screen->carousel();
    // The pages start half a visible width to the right of their slots.
    const float start = kCentreX + carousel.bounceDistance();
    for (int frame = 0; frame < 38; ++frame) {
        Frames(1);
        ASSERT_EQ(CentreX(screen), start) << "frame " << frame;
    }
    EXPECT_EQ(carousel.indicator()->string(), "page");
    EXPECT_TRUE(carousel.prevArrow()->isVisible());
    EXPECT_TRUE(carousel.nextArrow()->isVisible());

    Frames(6);
    EXPECT_LT(CentreX(screen), start);
    EXPECT_EQ(carousel.indicator()->string(), "1 / 4");
    Frames(60);
    // The comparison is exact: pages have to land on their slots, not just come close.
    EXPECT_EQ(CentreX(screen), kCentreX);
    EXPECT_EQ(carousel.page(0)->position(), carousel.slotPosition(0));
    EXPECT_EQ(carousel.page(2)->position(), carousel.slotPosition(2));
}

TEST_F(WorldSelectionTest, EndsBounceSilentlyAndEaseBack) {
    struct Case {
        const char* what;
        int startPage;
        float dragX;
    };
    const Case cases[] = {{"right on the first page", 0, 100.f},
                          {"left on the last page", 3, -100.f}};
    for (const Case& c : cases) {
        WorldSelection* screen = OpenSettled();
        for (int i = 0; i < c.startPage; ++i) {
            screen->carousel().SetNext();
        }
        Frames(60);
        requests_.clear();
        // Drag runs one frame after the release, which is the single easing step in the formula
        // below. For the first case the page goes from 400 to 500 with the finger, jumps to 900
        // and eases a fifth of the way back, to 800.
        Drag({{400.f, kDragY}, {400.f + c.dragX, kDragY}});
        EXPECT_EQ(screen->carousel().currentPage(), c.startPage) << c.what;
        EXPECT_EQ(Scrolls(), 0) << c.what;
        // Half a visible width past the drag, less one easing step.
        const float jumped = kCentreX + c.dragX + (c.dragX > 0 ? 400.f : -400.f);
        EXPECT_FLOAT_EQ(CentreX(screen), jumped + (kCentreX - jumped) * 0.2f) << c.what;
        Frames(60);
        EXPECT_EQ(CentreX(screen), kCentreX) << c.what;
    }
}

// The swipe is measured from where the finger last turned, not from where it went down. In the
// first case the finger ends 70 units left of its start, yet the last 30 to the right turn the
// page back. In the third, the last 2 units are too short to turn it either way, and the earlier
// 100 don't count.
TEST_F(WorldSelectionTest, OnlyTheLastStrokeDecides) {
    struct Case {
        const char* what;
        std::vector<engine::Vec2> path;
        int page;
    };
    const Case cases[] = {
        {"100 left, then 30 right", {{600.f, kDragY}, {500.f, kDragY}, {530.f, kDragY}}, 0},
        {"100 right, then 30 left", {{300.f, kDragY}, {400.f, kDragY}, {370.f, kDragY}}, 2},
        {"100 left, then 2 right", {{600.f, kDragY}, {500.f, kDragY}, {502.f, kDragY}}, 1},
    };
    for (const Case& c : cases) {
        WorldSelection* screen = OpenSettled();
        // Starting on page 1 leaves room for a step in both directions.
        screen->carousel().SetNext();
        Frames(60);
        Drag(c.path);
        EXPECT_EQ(screen->carousel().currentPage(), c.page) << c.what;
    }
}

TEST_F(WorldSelectionTest, CancelledTouchKeepsThePageAndEasesBack) {
    WorldSelection* screen = OpenSettled();
    Press({500.f, kDragY});
    Frames(1);
    MoveTo({450.f, kDragY});
    Frames(1);
    // The page follows the finger one to one. Releasing here, 50 units to the left, would turn the
    // page; cancelling must not.
    EXPECT_EQ(CentreX(screen), kCentreX - 50.f);
    Cancel({450.f, kDragY});
    Frames(60);
    EXPECT_EQ(screen->carousel().currentPage(), 0);
    EXPECT_EQ(CentreX(screen), kCentreX);
    EXPECT_FALSE(screen->carousel().isTouching());
    EXPECT_EQ(Scrolls(), 0);
}

TEST_F(WorldSelectionTest, PagesBeyondTheEndsAreEmpty) {
    WorldSelection* screen = OpenSettled();
    EXPECT_TRUE(screen->carousel().GetScene(-1)->children().empty());
    EXPECT_TRUE(screen->carousel().GetScene(4)->children().empty());
    EXPECT_EQ(screen->carousel().GetScene(3)->children().size(), 1u);
    // With the first page shown, the left slot holds the empty page of index -1.
    EXPECT_TRUE(screen->carousel().page(0)->children().empty());
}

TEST_F(WorldSelectionTest, ReturnFromAFinishedWorldOpensTheNextWorld) {
    struct Case {
        int world;
        bool fromLevel;
        int page;
    };
    // Coming from a level, world n opens page index n, which is world n + 1. World 3 has no
    // successor and goes back to page 0, as does a visit that didn't come from a level. The store
    // has no unlocks, so the page is chosen even when its world is locked.
    const Case cases[] = {{1, true, 1}, {2, true, 2}, {3, true, 0}, {2, false, 0}};
    for (const Case& c : cases) {
        clsMain::SetCurrentWorld(c.world);
        clsMain::SetIsInGamePlay(c.fromLevel);
        Fresh();
        requests_.clear();
        auto scene = WorldSelection::scene();
        // The sounds have to be checked before Show, which clears the recorded requests. Opening
        // on a later page must not sound like a swipe, and the menu music is requested only on the
        // way back from a level.
        EXPECT_EQ(Scrolls(), 0) << "world " << c.world;
        EXPECT_EQ(Played("BGMusic.ogg"), c.fromLevel ? 1 : 0) << "world " << c.world;
        // Building the scene uses up the flag, so a later visit opens on the first page again.
        EXPECT_FALSE(clsMain::GetIsInGamePlay());
        Show(std::move(scene));
        EXPECT_EQ(Running<WorldSelection>()->carousel().currentPage(), c.page)
            << "world " << c.world;
    }
}

TEST_F(WorldSelectionTest, BackButtonClicksOnceAndBackKeyNever) {
    ExpectBackLeadsTo<MainMenuScreen>([this] { OpenSettled(); });
}

}  // namespace
