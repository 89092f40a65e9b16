// WATCH on the level selection: where it stands at each shape, and what pressing a level with
// it on shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LayoutWorld.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "menus/LevelSelection.h"
#include "services/BestTimes.h"
#include "services/ScreenFit.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

// Every shown, enabled-or-not menu item of the tree but `except`.
void ForEachItem(const engine::Node& node, const engine::Node* except,
                 const std::function<void(const engine::MenuItemImage&)>& visit) {
    if (!node.isVisible()) {
        return;
    }
    if (const auto* item = dynamic_cast<const engine::MenuItemImage*>(&node);
        item != nullptr && item != except) {
        visit(*item);
    }
    for (const engine::Node* child : node.children()) {
        ForEachItem(*child, except, visit);
    }
}

engine::MenuItemImage* LevelButton(engine::Node& node, int index) {
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(&node);
        item != nullptr && item->tag() == index && item->isEnabled()) {
        return item;
    }
    for (engine::Node* child : node.children()) {
        if (engine::MenuItemImage* found = LevelButton(*child, index)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

class WatchLayout : public LayoutWorld {};

// WATCH lies wholly on the screen, a finger tall, and clear of the back button, the arrows and
// the levels of the page.
TEST_P(WatchLayout, StandsClearOfEveryOtherButton) {
    Show([] { return LevelSelection::scene(); });
    auto* levels = Running<LevelSelection>();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->watchItem, nullptr);
    const engine::Rect watch = WorldRect(*levels->watchItem);
    const engine::Rect visible = VisibleRect::getVisibleRect();
    EXPECT_TRUE(visible.contains(watch.origin) && visible.contains({watch.maxX(), watch.maxY()}))
        << "WATCH at " << watch.minX() << ", " << watch.minY() << " - " << watch.maxX() << ", "
        << watch.maxY();
    EXPECT_GE(watch.size.height, FingerHeight() * 0.99f);
    int others = 0;
    ForEachItem(*levels, levels->watchItem, [&](const engine::MenuItemImage& item) {
        const engine::Rect other = WorldRect(item);
        if (!visible.intersects(other)) {
            return;  // a level of the page off the screen
        }
        ++others;
        EXPECT_FALSE(watch.intersects(other))
            << "WATCH meets the button at " << other.minX() << ", " << other.minY();
    });
    EXPECT_GE(others, 3);  // back, an arrow and the levels
}

INSTANTIATE_TEST_SUITE_P(Shapes, WatchLayout,
                         ::testing::Values(FrameSize{2400, 1080}, FrameSize{2048, 1536},
                                           FrameSize{800, 480}, FrameSize{480, 320}),
                         SizeParamName);

class WatchPlay : public ::testing::Test, protected LayoutGame {
protected:
    void SetUp() override { StartAt({2400, 1080}); }
    void TearDown() override { StopLayoutGame(); }
};

// With WATCH on, the first level opens with the pack's drive driven by the ghost alone: no
// controls, the player's car unseen where the ghost is; it parks, nothing is stored, and the
// level selection comes back.
TEST_F(WatchPlay, ALevelPressedWithWatchOnShowsThePacksDrive) {
    Show([] { return LevelSelection::scene(); });
    auto* levels = Running<LevelSelection>();
    ASSERT_NE(levels, nullptr);
    levels->watchSelected(levels->watchItem);
    EXPECT_TRUE(levels->IsWatching());
    engine::MenuItemImage* first = LevelButton(*levels, 0);
    ASSERT_NE(first, nullptr);
    levels->menuAuthorClick(first);

    GamePlay* level = nullptr;
    for (int i = 0; i < 120 && level == nullptr; ++i) {
        Frames(1);
        level = GamePlay::Current();
    }
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->watchingDrive);
    EXPECT_FALSE(level->pedal->isVisible());
    EXPECT_FALSE(level->steeringWheel->isVisible());
    const LevelObject& car = level->levelObjects[level->carIndex];
    EXPECT_FALSE(car.basic.sprite->isVisible());
    int frames = 0;
    while (!clsMain::GetIsStartedGame() && frames++ < 600) {
        Frames(1);
    }
    ASSERT_NE(level->ghostCar, nullptr);
    ASSERT_FALSE(level->ghostTrack.empty());
    const size_t drive = level->ghostTrack.size();
    // The drive's first frame ran as it started; the unseen car keeps to the ghost's path.
    for (size_t k = 1; k < drive; ++k) {
        Frames(1);
        ASSERT_EQ(car.mapPos.x, level->ghostTrack[k].mapPos.x) << "frame " << k;
        ASSERT_EQ(car.mapPos.y, level->ghostTrack[k].mapPos.y) << "frame " << k;
    }
    for (frames = 0; frames < 600 && Running<LevelSelection>() == nullptr; ++frames) {
        EXPECT_FALSE(GamePlay::Current() != nullptr && GamePlay::Current()->levelCompleted);
        Frames(1);
    }
    EXPECT_NE(Running<LevelSelection>(), nullptr);
    EXPECT_TRUE(clsMain::GetLevelDataArray("world1day", "1").empty());
    EXPECT_EQ(BestTimes::Get(1, "day", 1), std::nullopt);
}
