// A frame that changes size while the game runs (a window resized or made fullscreen, a phone
// turned, folded or split): every screen refits exactly as a start at the new size would lay it
// out, and a running level keeps its drive.
#include <cmath>

#include "LayoutWorld.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelView.h"
#include "level/LevelObject.h"
#include "menus/CarouselScreen.h"
#include "menus/Controls.h"
#include "menus/DriveInSelection.h"
#include "menus/Introduction.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "menus/Options.h"
#include "menus/WorldSelection.h"
#include "menus/howToPlay.h"
#include "services/ScreenFit.h"

namespace {

struct Resize {
    FrameSize from;
    FrameSize to;
};

const Resize kResizes[] = {
    {{800, 480}, {2400, 1080}},  {{2400, 1080}, {800, 480}}, {{2048, 1536}, {2340, 1080}},
    {{1280, 720}, {2048, 1536}}, {{1024, 768}, {480, 320}},  {{3200, 1440}, {1280, 800}},
};

std::string PairName(const Resize& resize) {
    return SizeName(resize.from) + "_to_" + SizeName(resize.to);
}

std::string ResizeName(const ::testing::TestParamInfo<Resize>& info) {
    return PairName(info.param);
}

// Long enough for a carousel's pages to ease in and come to rest.
constexpr int kCarouselSettles = 100;

struct MenuScreen {
    const char* name;
    std::unique_ptr<engine::Scene> (*make)();
    bool carousel;
};

const MenuScreen kMenuScreens[] = {
    {"main menu", &MainMenuScreen::scene, false},
    {"world selection", &WorldSelection::scene, true},
    {"day or night", &DriveInSelection::scene, false},
    {"level selection", &LevelSelection::scene, true},
    {"settings", &Options::scene, false},
    {"controls", &Controls::scene, false},
    {"how to play", &howToPlay::scene, false},
};

// What the player sees of a drive, in units that do not depend on the screen.
struct DriveState {
    // From the lot, which never moves.
    engine::Vec2 carInLevelPixels;
    float carAngle = 0.f;
    float seconds = 0.f;
    std::string clock;
    int crashes = 0;
    bool started = false;
    bool playing = false;
};

DriveState StateOf(const GamePlay& level) {
    const LevelObject& car = level.levelObjects[level.carIndex];
    const LevelObject& lot = level.levelObjects[level.parkIndex];
    const float sh = clsMain::GetCurrentScaleHeight();
    return {(car.mapPos - lot.mapPos) * sh,
            car.basic.sprite->rotation(),
            level.levelTime,
            level.timeLabel->string(),
            level.crashCount,
            clsMain::GetIsStartedGame(),
            level.isPlaying};
}

}  // namespace

class ResizeLayout : public ::testing::TestWithParam<Resize>, protected LayoutGame {
protected:
    void SetUp() override { StartAt(GetParam().from); }
    void TearDown() override { StopLayoutGame(); }

    void ResizeTo(const FrameSize& size) {
        runtime_->resizeFrame({static_cast<float>(size.width), static_cast<float>(size.height)});
        runtime_->applyPendingResize();
        ASSERT_FALSE(runtime_->resizePending());
    }

    void Check(const std::string& screen, ScreenCheck check = {}) {
        ExpectRunningScreenFits(PairName(GetParam()) + ", " + screen, std::move(check));
    }
};

TEST_P(ResizeLayout, TheMetricsAreThoseOfAStartAtTheNewSize) {
    Show([] { return MainMenuScreen::scene(); });
    ResizeTo(GetParam().to);
    const engine::Size shown = engine::Director::instance().glView()->visibleSize();
    const engine::Vec2 origin = engine::Director::instance().glView()->visibleOrigin();
    const float scaleW = static_cast<float>(GetParam().to.width) / 800.f;
    const float scaleH = static_cast<float>(GetParam().to.height) / 480.f;

    // The same numbers a fresh start at the new size computes.
    StopLayoutGame();
    StartAt(GetParam().to);
    EXPECT_EQ(clsMain::GetCurrentScaleWidth(), scaleW);
    EXPECT_EQ(clsMain::GetCurrentScaleHeight(), scaleH);
    EXPECT_EQ(engine::Director::instance().glView()->visibleSize(), shown);
    EXPECT_EQ(engine::Director::instance().glView()->visibleOrigin(), origin);
}

TEST_P(ResizeLayout, EveryMenuScreenIsBuiltAgainAtTheNewShape) {
    for (const MenuScreen& screen : kMenuScreens) {
        ResizeTo(GetParam().from);
        Show(screen.make);
        ResizeTo(GetParam().to);
        EXPECT_EQ(clsMain::GetCurrentScaleWidth(), static_cast<float>(GetParam().to.width) / 800.f);
        EXPECT_EQ(VisibleRect::getVisibleRect().size,
                  engine::Director::instance().glView()->visibleSize());
        Frames(screen.carousel ? kCarouselSettles : 1);
        if (screen.carousel) {
            auto* layer = Running<CarouselScreen>();
            ASSERT_NE(layer, nullptr) << screen.name;
            Check(screen.name, CentrePageOnly(layer->carousel()));
        } else {
            Check(screen.name);
        }
    }
}

// The splash is built again too: its picture covers the new visible area, and the catalogue it
// reads is read anew, not added to.
TEST_P(ResizeLayout, TheSplashIsBuiltAgainAndReadsTheCatalogueAnew) {
    // Resized on its first frame, before the splash reads the catalogue and fades to the menu.
    Show([] { return Introduction::scene(); });
    const size_t definitions = clsMain::objectDefns.size();
    ResizeTo(GetParam().to);
    Frames(1);
    auto* intro = Running<Introduction>();
    ASSERT_NE(intro, nullptr);
    ASSERT_FALSE(intro->children().empty());
    const engine::Rect picture = WorldRect(*intro->children().front());
    const engine::Rect visible = VisibleRect::getVisibleRect();
    EXPECT_TRUE(picture.minX() <= visible.minX() + 0.5f &&
                picture.maxX() >= visible.maxX() - 0.5f &&
                picture.minY() <= visible.minY() + 0.5f && picture.maxY() >= visible.maxY() - 0.5f)
        << PairName(GetParam()) << ": the splash leaves part of the screen uncovered";
    Frames(1);
    EXPECT_EQ(clsMain::objectDefns.size(), definitions);
}

// The drive goes on where it was: the car's place and heading on the level, the clock, the
// lives, and the car still on the screen among the refitted HUD and controls.
TEST_P(ResizeLayout, ARunningLevelRefitsAndKeepsItsDrive) {
    GamePlay* level = OpenLevel(1, 2, "day");
    ASSERT_NE(level, nullptr);
    Frames(150);
    ASSERT_TRUE(clsMain::GetIsStartedGame());
    level->drivingInput.Set(DrivingInput::Control::Forward, true);
    Frames(30);
    level->crashCount = 1;
    level->lifeCarRight->setVisible(false);

    const DriveState before = StateOf(*level);
    ASSERT_GT(before.seconds, 0.f);
    ResizeTo(GetParam().to);
    ASSERT_EQ(GamePlay::Current(), level) << "the level is refitted, not opened again";
    const DriveState after = StateOf(*level);
    EXPECT_NEAR(after.carInLevelPixels.x, before.carInLevelPixels.x, 0.01f);
    EXPECT_NEAR(after.carInLevelPixels.y, before.carInLevelPixels.y, 0.01f);
    EXPECT_EQ(after.carAngle, before.carAngle);
    EXPECT_EQ(after.seconds, before.seconds);
    EXPECT_EQ(after.clock, before.clock);
    EXPECT_EQ(after.crashes, 1);
    EXPECT_FALSE(level->lifeCarRight->isVisible());
    EXPECT_TRUE(level->lifeCarMiddle->isVisible());
    EXPECT_TRUE(after.started && after.playing);
    EXPECT_EQ(level->mapNode->scaleY(), clsMain::GetCurrentScaleHeight());

    const std::optional<LevelView> view = LevelView::Running();
    ASSERT_TRUE(view.has_value());
    const std::optional<LevelView::Shown> car = view->car();
    ASSERT_TRUE(car.has_value());
    const engine::Rect visible = VisibleRect::getVisibleRect();
    EXPECT_TRUE(car->box.minX() >= visible.minX() && car->box.maxX() <= visible.maxX() &&
                car->box.minY() >= visible.minY() && car->box.maxY() <= visible.maxY())
        << "the car stays on the screen";
    Check("a level mid-drive", WithoutMap(level->mapNode));

    // The held keys take hold of the new controls and the car drives on.
    Frames(10);
    EXPECT_NE(StateOf(*level).carInLevelPixels, after.carInLevelPixels);
    level->drivingInput.ReleaseAll();
}

TEST_P(ResizeLayout, AnOpenPanelStaysOpenAndTheLevelHalted) {
    GamePlay* level = OpenLevel(1, 1, "day");
    ASSERT_NE(level, nullptr);
    Frames(150);
    level->PauseTouch(nullptr);
    Frames(1);
    const DriveState before = StateOf(*level);
    ResizeTo(GetParam().to);
    Frames(60);
    ASSERT_TRUE(level->pauseLayer->isVisible());
    EXPECT_FALSE(level->isPlaying);
    EXPECT_FALSE(level->pauseButton->isEnabled());
    EXPECT_EQ(StateOf(*level).seconds, before.seconds);
    Check("the pause layer", WithoutMap(level->mapNode));

    level->ResumePauseTouch(nullptr);
    EXPECT_TRUE(level->isPlaying);
}

INSTANTIATE_TEST_SUITE_P(Resizes, ResizeLayout, ::testing::ValuesIn(kResizes), ResizeName);
