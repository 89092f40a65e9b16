#include <algorithm>
#include <string>

#include "GameplayWorld.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "services/ScreenFit.h"

namespace {

// Every label below a node, depth first.
void CollectLabels(engine::Node* node, std::vector<std::string>& texts) {
    for (engine::Node* child : node->children()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            texts.push_back(label->string());
        }
        CollectLabels(child, texts);
    }
}

}  // namespace

using Hud = GameplayWorld;

// An 80 x 120 pedal base on an 800 x 480 screen.
TEST_F(Hud, PedalSitsOneWidthFromTheLeftWithItsTravel) {
    UseLevel("basic.xml", 2, 1);
    GamePlay* level = Open(2, 1, "day");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->pedalBase->position(), (engine::Vec2{80.f, 108.f}));
    EXPECT_EQ(level->pedal->position(), (engine::Vec2{80.f, 108.f}));
    EXPECT_FLOAT_EQ(level->pedalHalfTravel, 30.f);
    EXPECT_FLOAT_EQ(level->pedalTopY, 198.f);
    EXPECT_FLOAT_EQ(level->pedalBottomY, 18.f);
    EXPECT_FLOAT_EQ(level->pedalRestFraction, 0.5f);
    // A 120 x 120 wheel in the bottom-right corner, turned to its rest.
    EXPECT_EQ(level->steeringWheel->position(), (engine::Vec2{800.f - 66.f, 66.f}));
    EXPECT_FLOAT_EQ(level->steeringWheel->rotation(), 270.f);
    EXPECT_EQ(level->PedalPosition(), level->pedal->position());
    EXPECT_EQ(level->SteeringWheelPosition(), level->steeringWheel->position());
}

TEST_F(Hud, LevelLabelNamesWorldLevelAndDriveIn) {
    struct Case {
        int world, level;
        const char* driveIn;
        const char* text;
        const char* clock;
    };
    for (const Case c : {Case{2, 7, "night", "2 : 7 : N", "00:00 / 00:21"},
                         Case{1, 1, "day", "1 : 1 : D", "00:00 / 00:05"},
                         Case{3, 12, "", "3 : 12 : D", "00:00 / 00:07"}}) {
        UseLevel("basic.xml", c.world, c.level);
        GamePlay* level = Open(c.world, c.level, c.driveIn);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelLabel->string(), c.text);
        EXPECT_EQ(level->timeLabel->string(), c.clock);
        CloseLevel();
    }
}

// Only the first world by day teaches: pedal and parking in level 1, steering in level 3.
TEST_F(Hud, TutorialHintsOnlyInTheFirstWorldByDay) {
    struct Case {
        int world, level;
        const char* driveIn;
        bool pedalAndPark, steer;
    };
    const Case cases[] = {
        {1, 1, "day", true, false},    {1, 3, "day", false, true},  {1, 1, "night", false, false},
        {1, 3, "night", false, false}, {2, 1, "day", false, false}, {1, 2, "day", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + "/" + std::to_string(c.level) + " " + c.driveIn);
        UseLevel("basic.xml", c.world, c.level);
        GamePlay* level = Open(c.world, c.level, c.driveIn);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->pedalParkHelpActive, c.pedalAndPark);
        EXPECT_EQ(level->pedalHelpSprite != nullptr, c.pedalAndPark);
        EXPECT_EQ(level->parkHelpSprite != nullptr, c.pedalAndPark);
        EXPECT_EQ(level->steerHelpActive, c.steer);
        EXPECT_EQ(level->steerHelpSprite != nullptr, c.steer);
        for (engine::Sprite* hint :
             {level->pedalHelpSprite, level->parkHelpSprite, level->steerHelpSprite}) {
            if (hint) {
                EXPECT_FALSE(hint->isVisible());
                EXPECT_EQ(hint->runningActionCount(), 1u);
            }
        }
        if (c.pedalAndPark) {
            EXPECT_EQ(level->parkHelpSprite->parent(), level->mapNode);
        }
        CloseLevel();
    }
}

TEST_F(Hud, FirstLevelMovesTheCarStartFurtherRight) {
    UseLevel("basic.xml", 2, 1);
    ASSERT_NE(Open(2, 1, "day"), nullptr);
    const float loaded = clsMain::GetCarPos().x;
    CloseLevel();

    UseLevel("basic.xml", 1, 1);
    ASSERT_NE(Open(1, 1, "day"), nullptr);
    EXPECT_FLOAT_EQ(clsMain::GetCarPos().x, loaded * 1.15f);
}

TEST_F(Hud, PanelsWaitHiddenAboveTheMap) {
    UseLevel("basic.xml", 2, 1);
    GamePlay* level = Open(2, 1, "day");
    ASSERT_NE(level, nullptr);
    for (engine::Node* panel :
         {level->pauseLayer, static_cast<engine::Node*>(level->levelFailedPanel),
          static_cast<engine::Node*>(level->rateUsPanel),
          static_cast<engine::Node*>(level->levelCompletePanel),
          static_cast<engine::Node*>(level->promoPanel),
          static_cast<engine::Node*>(level->crashShadow)}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(panel->parent(), level);
    }
    // Centred across the screen; its rows, grown to a finger's height, may move it up or down.
    EXPECT_EQ(level->pauseLayer->position().x, 400.f);
    // HUD buttons sit above every z-0 child, the promotion panel above them.
    EXPECT_EQ(level->pauseButton->parent()->zOrder(), 1);
    EXPECT_EQ(level->helpButton->parent()->zOrder(), 1);
    EXPECT_EQ(level->promoPanel->zOrder(), 5);
    EXPECT_EQ(level->children().back(), level->promoPanel);
    EXPECT_EQ(level->pauseLayer->zOrder(), 0);
    // The pause layer comes after the other panels.
    const auto& kids = level->children();
    const auto at = [&](engine::Node* n) { return std::find(kids.begin(), kids.end(), n); };
    EXPECT_GT(at(level->pauseLayer), at(level->levelCompletePanel));
    EXPECT_GT(at(level->levelCompletePanel), at(level->rateUsPanel));
    EXPECT_FALSE(level->starSprite1->isVisible());
    EXPECT_FALSE(level->dimStarSprite1->isVisible());
}

TEST_F(Hud, PauseLayerShowsTheSwitchesToFlipAndTheBestScore) {
    struct Case {
        const char* music;
        const char* sound;
        const char* record;  // stored record list of "world2day", or ""
        const char* best;
    };
    const Case cases[] = {
        {"off", "on", "", "0"},
        {"on", "off", "unlocked,2350,3,1", "2350"},
        {"on", "on", "unlocked,0,0,2*unlocked,990,1,1", "990"},
    };
    for (const Case& c : cases) {
        engine::SettingsStore::instance().setString("music", c.music);
        engine::SettingsStore::instance().setString("sound", c.sound);
        // Written behind the game's back: it reads them as on a start with this store.
        clsMain::ReadSoundSwitches();
        clsMain::SaveData("world2day", c.record);
        UseLevel("basic.xml", 2, 1);
        GamePlay* level = Open(2, 1, "day");
        ASSERT_NE(level, nullptr);
        const bool musicOn = std::string(c.music) == "on";
        const bool soundOn = std::string(c.sound) == "on";
        EXPECT_EQ(level->musicOffItem->isVisible(), musicOn);
        EXPECT_EQ(level->musicOnItem->isVisible(), !musicOn);
        EXPECT_EQ(level->fxOffItem->isVisible(), soundOn);
        EXPECT_EQ(level->fxOnItem->isVisible(), !soundOn);
        EXPECT_EQ(level->musicOnItem->position(), level->musicOffItem->position());
        std::vector<std::string> texts;
        CollectLabels(level->pauseLayer, texts);
        EXPECT_EQ(texts, (std::vector<std::string>{"HIGHSCORE", c.best}));
        CloseLevel();
    }
}

// The pause rows stand in one column, each a finger's height (the 20-unit test images grow to
// it) and a finger's gap below the row above; a switch's two states share their row.
TEST_F(Hud, PauseButtonsStandInAColumnAFingerApart) {
    UseLevel("basic.xml", 2, 1);
    GamePlay* level = Open(2, 1, "day");
    ASSERT_NE(level, nullptr);
    const engine::Rect music = WorldRect(*level->musicOnItem);
    const engine::Rect fx = WorldRect(*level->fxOnItem);
    EXPECT_FLOAT_EQ(level->musicOnItem->position().x, 0.f);
    EXPECT_FLOAT_EQ(level->fxOnItem->position().x, 0.f);
    EXPECT_GE(music.size.height, FingerHeight() - 0.01f);
    EXPECT_NEAR(music.minY() - fx.maxY(), FingerGap(), 0.01f);
    EXPECT_EQ(level->musicOffItem->position(), level->musicOnItem->position());
    EXPECT_EQ(level->fxOffItem->scaleX(), level->fxOnItem->scaleX());
}

// The pedal hint shows once the drive starts and hands over to the parking hint when the pedal
// is taken; the steering hint goes for good when the wheel is first taken.
TEST_F(Hud, TutorialHintsGiveWayToTheControls) {
    struct Case {
        int level;
        bool pedal;
    };
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.level);
        UseLevel("basic.xml", 1, c.level);
        GamePlay* level = Open(1, c.level, "day");
        ASSERT_NE(level, nullptr);
        level->isPlaying = true;  // past the rate-us offer of level 3
        UntilStarted();
        Frames(1);
        engine::Sprite* hint = c.pedal ? level->pedalHelpSprite : level->steerHelpSprite;
        EXPECT_TRUE(hint->isVisible());

        engine::Touch finger;
        finger.id = 7;
        finger.location = c.pedal ? level->pedal->position() : level->steeringWheel->position();
        level->onTouchesBegan({&finger});
        EXPECT_FALSE(hint->isVisible());
        if (c.pedal) {
            EXPECT_TRUE(level->pedalHelpDone);
            EXPECT_TRUE(level->parkHelpSprite->isVisible());
        } else {
            EXPECT_TRUE(level->steerHelpDone);
            level->onTouchesEnded({&finger});
            Frames(5);
            EXPECT_FALSE(hint->isVisible());
        }
        CloseLevel();
    }
}
