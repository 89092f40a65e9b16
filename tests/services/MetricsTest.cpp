/*
 * Checks the screen geometry and small conversions that clsMain and VisibleRect offer. The surface
 * tests start a game with a given frame size and compare against numbers worked out for a design
 * space of 800 x 480, which is scaled by the larger of the two ratios, so that one direction is
 * cropped evenly on both sides. The touch, centre and conversion tests need no running game and
 * work on a bare sprite or plain values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GLView.h"
#include "engine/Sprite.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"
#include "shell/FreshGame.h"

namespace {

// Compares the coordinates separately with gtest's float tolerance, so a failure shows which one
// is off.
void expectPoint(engine::Vec2 actual, engine::Vec2 expected, const std::string& what = "") {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

// The metrics as the launch sequence leaves them for a surface of the size useSurface names,
// in a fresh game each time.
class OnSurface : public testing::Test, protected FreshGame {
protected:
    void TearDown() override { StopGame(); }
    // May be called more than once in a test; each call starts a new game, which is how a cached
    // area gets asked for again.
    void useSurface(float width, float height) {
        GameRuntimeOptions options;
        options.engine.frameSize = {width, height};
        StartGame(std::move(options));
    }
};
using VisibleRectCache = OnSurface;
using ScaledValues = OnSurface;
using UserCoordinates = OnSurface;

}  // namespace

// The first area a screen asks for is kept while the game runs, whatever the surface does.
TEST_F(VisibleRectCache, IsTheFirstVisibleAreaAndNeverRefreshed) {
    useSurface(1280, 720);
    // The ratios are 1280/800 = 1.6 and 720/480 = 1.5. With the larger one 800 x 450 units are
    // visible, and the 30 missing rows are split, 15 below and 15 above.
    EXPECT_EQ(VisibleRect::getVisibleRect(), engine::Rect(0, 15, 800, 450));
    // The top edge is 15 + 450 = 465, and the centre is at 15 + 225 = 240.
    expectPoint(VisibleRect::leftTop(), {0, 465});
    expectPoint(VisibleRect::center(), {400, 240});
    expectPoint(VisibleRect::rightBottom(), {800, 15});
    expectPoint(VisibleRect::top(), {400, 465});
    // Changes the surface under the running game. The rectangle and the points derived from it
    // must still give the first answer.
    engine::Director::instance().glView()->setFrameSize(engine::Size(1024, 768));
    EXPECT_EQ(VisibleRect::getVisibleRect(), engine::Rect(0, 15, 800, 450));
    expectPoint(VisibleRect::left(), {0, 240});
    expectPoint(VisibleRect::right(), {800, 240});
    expectPoint(VisibleRect::bottom(), {400, 15});
    expectPoint(VisibleRect::rightTop(), {800, 465});
    expectPoint(VisibleRect::leftBottom(), {0, 15});
}

// A new game on another surface asks again.
TEST_F(VisibleRectCache, IsAskedAgainByANewGame) {
    useSurface(1280, 720);
    EXPECT_EQ(VisibleRect::getVisibleRect(), engine::Rect(0, 15, 800, 450));
    useSurface(1024, 768);
    // Here the ratios are 1.28 and 1.6, so the sides are cropped instead: 1024/1.6 = 640 units are
    // visible, starting at (800 - 640)/2 = 80.
    EXPECT_EQ(VisibleRect::getVisibleRect(), engine::Rect(80, 0, 640, 480));
}

TEST_F(ScaledValues, FollowTheScreen) {
    useSurface(800, 480);
    EXPECT_FLOAT_EQ(clsMain::GetFontScaleValue(150), 31.25f);
    EXPECT_FLOAT_EQ(clsMain::GetCurrentScreenScaledValueWidth(100), 100);
    EXPECT_FLOAT_EQ(clsMain::GetCurrentScreenScaledValueHeight(100), 100);
    // On this surface widths grow by 1.6 and heights by 1.5, while the font size is divided by
    // 1.5.
    useSurface(1280, 720);
    EXPECT_NEAR(clsMain::GetFontScaleValue(150), 31.25f / 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(clsMain::GetCurrentScreenScaledValueWidth(100), 160);
    EXPECT_FLOAT_EQ(clsMain::GetCurrentScreenScaledValueHeight(100), 150);
    EXPECT_EQ(clsMain::GetFontName(), "fonts/mistral.ttf");
}

TEST_F(UserCoordinates, MapTheDesignSpaceBothWays) {
    useSurface(1280, 720);  // origin (0, 15), visible 800 x 450
    // Without centring, the visible origin is subtracted: 50 - 15 = 35. The game direction adds it
    // back, so the two calls undo each other.
    expectPoint(clsMain::GetPositionForUser({100, 50}, false), {100, 35});
    expectPoint(clsMain::GetPositionForGame({100, 35}, false), {100, 50});
    // Centred: x from the visible centre, y flipped about the design height.
    expectPoint(clsMain::GetPositionForUser({500, 100}, true), {100, 480 - (100 + 15 + 225)});
    // The game direction divides by the scale factors as well.
    expectPoint(clsMain::GetPositionForGame({160, 330}, true),
                {160 / 1.6f + 400, (480 - 330) / 1.5f - (15 + 225)});
}

struct TouchCase {
    engine::Vec2 point;
    bool inside;
};

// The margin is 100/4 = 25 sideways and 40/4 = 10 up and down, giving the area (125, 170)-(275,
// 230). Points exactly on its corners count as inside; one unit further out does not.
TEST(TouchArea, ExtendsAQuarterOfTheImageBeyondEverySide) {
    engine::Sprite sprite;
    sprite.setContentSize(engine::Size(100, 40));
    sprite.setPosition(200, 200);  // box (150, 180)-(250, 220)
    const TouchCase plain[] = {{{130, 175}, true},  {{270, 225}, true},  {{125, 170}, true},
                               {{275, 230}, true},  {{124, 200}, false}, {{200, 231}, false},
                               {{276, 200}, false}, {{200, 169}, false}};
    for (const TouchCase& c : plain) {
        EXPECT_EQ(clsMain::IsPointInside(&sprite, c.point), c.inside)
            << c.point.x << "," << c.point.y;
    }
    // Scaled: the box grows, the margin stays a quarter of the unscaled size.
    sprite.setScale(2);  // box (100, 160)-(300, 240), area (75, 150)-(325, 250)
    // The margin is still 25 and 10. With a scaled margin of 50 and 20, the two outer points would
    // wrongly be expected inside.
    const TouchCase scaled[] = {
        {{76, 151}, true}, {{324, 249}, true}, {{74, 200}, false}, {{200, 251}, false}};
    for (const TouchCase& c : scaled) {
        EXPECT_EQ(clsMain::IsPointInside(&sprite, c.point), c.inside)
            << c.point.x << "," << c.point.y;
    }
}

// The scale of 3 has no influence: 10 + 100/2 = 60 and 20 + 41/2 = 40.5. The odd height shows that
// the half is not rounded.
TEST(SpriteCenter, IsPositionPlusHalfTheContent) {
    engine::Sprite sprite;
    sprite.setContentSize(engine::Size(100, 41));
    sprite.setPosition(10, 20);
    sprite.setScale(3);
    expectPoint(clsMain::GetCenter(&sprite), {60, 40.5f});
}

TEST(Conversions, DistanceAndText) {
    // A 3-4-5 triangle, measured in both directions.
    EXPECT_FLOAT_EQ(clsMain::GetDistanceBetween({1, 1}, {4, 5}), 5);
    EXPECT_FLOAT_EQ(clsMain::GetDistanceBetween({4, 5}, {1, 1}), 5);
    EXPECT_FLOAT_EQ(clsMain::GetDistanceBetween({2, 2}, {2, 2}), 0);

    // Leading space and a sign are accepted and reading stops at the first character that is not a
    // digit. Text without a leading number gives 0, and leading zeros do not make it octal.
    const struct {
        const char* text;
        int value;
    } ints[] = {{"12abc", 12}, {" -7", -7}, {"abc", 0}, {"", 0}, {"+3", 3}, {"0042", 42}};
    for (const auto& c : ints) {
        EXPECT_EQ(clsMain::ToInt(c.text), c.value) << c.text;
    }
    EXPECT_EQ(clsMain::ToString(-5), "-5");
    EXPECT_EQ(clsMain::ToString(0), "0");
    EXPECT_EQ(clsMain::ToString(120), "120");
}
