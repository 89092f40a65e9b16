#include "GameplayWorld.h"
#include "engine/Label.h"
#include "gameplay/LoadingScreen.h"

TEST(LoadingLabel, NamesWorldLevelAndNightOnlyForNight) {
    struct Case {
        int world, level;
        const char* driveIn;
        const char* text;
    };
    const Case cases[] = {
        {3, 12, "night", "LOADING 3 - 12 - NIGHT"},
        {2, 7, "day", "LOADING 2 - 7 - DAY"},
        {1, 1, "", "LOADING 1 - 1 - DAY"},
        {1, 4, "Night", "LOADING 1 - 4 - DAY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadingScreen::LabelText(c.world, c.level, c.driveIn), c.text);
    }
}

using Loading = GameplayWorld;

// The label is drawn first; the level is built on the frame after that and shown on the next.
TEST_F(Loading, TheLabelIsDrawnBeforeTheLevelIsBuilt) {
    UseLevel("basic.xml", 3, 12);
    clsMain::SetCurrentWorld(3);
    clsMain::SetCurrentLevel(12);
    clsMain::SetCurrentDriveIn("night");
    clsMain::SetLoadKey("GamePlay");
    engine::Director::instance().runWithScene(LoadingScreen::scene());
    engine::Scene* loading = engine::Director::instance().runningScene();
    ASSERT_EQ(loading->children().size(), 1u);
    auto* screen = dynamic_cast<LoadingScreen*>(loading->children().front());
    ASSERT_NE(screen, nullptr);
    auto* label = dynamic_cast<engine::Label*>(screen->children().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "LOADING 3 - 12 - NIGHT");
    EXPECT_EQ(label->position(), (engine::Vec2{400.f, 240.f}));

    Frames(1);
    EXPECT_EQ(engine::Director::instance().frameCount(), 1u);
    EXPECT_FALSE(screen->isLevelRequested) << "the label's first frame is drawn before the build";
    Frames(1);
    EXPECT_TRUE(screen->isLevelRequested);
    EXPECT_EQ(engine::Director::instance().runningScene(), loading);
    Frames(1);
    ASSERT_NE(GamePlay::Current(), nullptr);
    EXPECT_EQ(GamePlay::Current()->levelLabel->string(), "3 : 12 : N");
}

TEST_F(Loading, AnyOtherKeyOpensNothing) {
    clsMain::SetLoadKey("");
    engine::Director::instance().runWithScene(LoadingScreen::scene());
    engine::Scene* loading = engine::Director::instance().runningScene();
    Frames(3);
    EXPECT_EQ(engine::Director::instance().runningScene(), loading);
    EXPECT_EQ(GamePlay::Current(), nullptr);
}
