/*
 * Checks how quBoBasicObject turns sheet layouts, pixel rectangles and screen positions into
 * sprites. The first tests need no game: they compare computed rectangles and hit tests with
 * tables. The rest write small images into the asset folder, build sprites through Initialize or
 * through SetRect followed by TakeSprite, and read the result back from the engine. The wrapper
 * keeps a plain pointer to the sprite while the caller holds the owning one, so each test keeps
 * that owner alive as long as it uses the wrapper's sprite.
 */
#include "level/quBoBasicObject.h"

#include <algorithm>
#include <memory>

#include "LevelTestWorld.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "level/SpriteSheet.h"
#include "services/VisibleRect.h"

namespace {

using engine::Rect;

TEST(SheetFrameRects, WalksRowsThenColumnsAndStopsAtTheFrameCount) {
    struct Case {
        int maxFrames, colCount;
        std::vector<Rect> expected;
    };
    // Six frames over four columns fill one row and put two more at y = 16. A column count of 0
    // gives an empty list instead of a division.
    const Case cases[] = {
        {6,
         4,
         {{0, 0, 32, 16},
          {32, 0, 32, 16},
          {64, 0, 32, 16},
          {96, 0, 32, 16},
          {0, 16, 32, 16},
          {32, 16, 32, 16}}},
        {4, 4, {{0, 0, 32, 16}, {32, 0, 32, 16}, {64, 0, 32, 16}, {96, 0, 32, 16}}},
        {1, 5, {{0, 0, 32, 16}}},
        {0, 4, {}},
        {3, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SheetFrameRects(32, 16, c.maxFrames, c.colCount), c.expected)
            << c.maxFrames << " frames over " << c.colCount << " columns";
    }
}

// The cell index is frame + startFrame; its remainder by colCount gives the column and its
// quotient the row. Frame 3 with start 4 over 4 columns is cell 7: column 3, row 1, so (96, 16).
TEST(quBoBasicObjectRect, UpdateRectPicksTheCellOfFramePlusStart) {
    struct Case {
        int frame, startFrame, colCount, width, height;
        Rect expected;
    };
    const Case cases[] = {
        {0, 5, 4, 32, 16, {32, 16, 32, 16}}, {0, 0, 4, 32, 16, {0, 0, 32, 16}},
        {3, 4, 4, 32, 16, {96, 16, 32, 16}}, {2, 0, 5, 10, 12, {20, 0, 10, 12}},
        {4, 6, 5, 10, 12, {0, 24, 10, 12}},
    };
    for (const Case& c : cases) {
        quBoBasicObject object;
        object.startFrame = c.startFrame;
        object.colCount = c.colCount;
        object.width = c.width;
        object.height = c.height;
        object.SetFrame(c.frame);
        EXPECT_EQ(object.rect, c.expected) << "frame " << c.frame << " start " << c.startFrame;
    }
}

TEST(quBoBasicObjectRect, IsPointInsideExcludesTheBorder) {
    struct Case {
        int x, y, margin;
        bool inside;
    };
    // Rectangle from (10, 20) to (40, 60).
    const Case cases[] = {
        {11, 21, 0, true},  {39, 59, 0, true},  {10, 30, 0, false}, {40, 30, 0, false},
        {25, 20, 0, false}, {25, 60, 0, false}, {9, 30, 2, true},   {8, 30, 2, false},
        {25, 61, 2, true},  {25, 62, 2, false},
    };
    for (const Case& c : cases) {
        quBoBasicObject object;
        object.position = {10.f, 20.f};
        object.rect = Rect(0, 0, 30, 40);
        const bool inside = c.margin == 0 ? object.isPointInside(c.x, c.y)
                                          : object.isPointInside(c.x, c.y, c.margin);
        EXPECT_EQ(inside, c.inside) << "(" << c.x << ", " << c.y << ") margin " << c.margin;
    }
}

class quBoBasicObjectImages : public LevelTestWorld {};

TEST_F(quBoBasicObjectImages, StillImageTakesTheWholeFileAndTheArguments) {
    WriteImage("panel.png", 64, 32);
    quBoBasicObject object;
    // A leftover frame number, so the check for 0 below proves that Initialize resets it.
    object.frame = 3.f;
    std::unique_ptr<engine::Sprite> sprite =
        object.Initialize("panel.png", 64, 32, 1, 0, false, 5, 5.f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(object.sprite, sprite.get());
    EXPECT_EQ(sprite->contentSize(), engine::Size(64, 32));
    // A still image must not carry an animation, even though a speed was passed.
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    EXPECT_FLOAT_EQ(object.frameDelay, 0.5f);
    EXPECT_EQ(object.frame, 0.f);
    EXPECT_TRUE(object.isVisible);
    EXPECT_EQ(object.rect, Rect(0, 0, 64, 32));
}

TEST_F(quBoBasicObjectImages, AnimatedSheetShowsItsFramesInTurnForEver) {
    WriteImage("sheet.png", 128, 32);
    engine::Director& director = engine::Director::instance();
    quBoBasicObject object;
    auto scene = std::make_unique<engine::Scene>();
    // The scene takes ownership and hands back a plain pointer, which is valid as long as the
    // scene lives.
    engine::Sprite* sprite =
        scene->addChild(object.Initialize("sheet.png", 32, 16, 6, 0, true, 4, 1.f));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 32, 16));
    EXPECT_EQ(sprite->runningActionCount(), 1u);

    director.runWithScene(std::move(scene));
    // Frames show for 0.1 s each; half-frame steps see every frame at least once, in sheet
    // order, and the walk starts over after the sixth frame.
    const std::vector<Rect> frames = SheetFrameRects(32, 16, 6, 4);
    // Sheet indices in the order shown, with repeats of the same frame folded into one entry.
    std::vector<int> walk;
    // 40 steps of 0.05 s make 2 s, about 20 frame changes, or a little over three rounds of the
    // six frames.
    for (int i = 0; i < 40; ++i) {
        director.drawFrame(0.05f);
        const auto at = std::find(frames.begin(), frames.end(), sprite->textureRect());
        // A rectangle outside the list would mean that one of the two unused cells of the 4 x 2
        // sheet was shown.
        ASSERT_NE(at, frames.end()) << "step " << i;
        const int index = static_cast<int>(at - frames.begin());
        if (walk.empty() || walk.back() != index) {
            walk.push_back(index);
        }
    }
    // Resetting ends the running scene, so the sprite pointer is not used after this; the walk
    // holds plain numbers.
    director.reset();
    // Thirteen entries cover two full rounds of six and the start of a third, so the wrap from 5
    // to 0 is seen at least twice.
    ASSERT_GE(walk.size(), 13u);
    for (size_t i = 1; i < walk.size(); ++i) {
        EXPECT_EQ(walk[i], (walk[i - 1] + 1) % 6) << "after step " << i;
    }
}

TEST_F(quBoBasicObjectImages, FrameDelayIsATenthOfTheSpeed) {
    WriteImage("sheet.png", 128, 32);
    const struct { float aniSpeed, delay; } cases[] = {{5.f, 0.5f}, {1.f, 0.1f}, {2.5f, 0.25f}};
    for (const auto& c : cases) {
        quBoBasicObject object;
        object.Initialize("sheet.png", 32, 16, 4, 0, true, 4, c.aniSpeed);
        EXPECT_FLOAT_EQ(object.frameDelay, c.delay) << c.aniSpeed;
    }
}

// A column count of 0 or less is refused for still and animated images alike, while a frame count
// of 0 or less is refused just for animated ones. A refusal returns null, leaves the sprite
// pointer null and logs one line.
TEST_F(quBoBasicObjectImages, RefusesLayoutsThatWouldDivideByZeroOrAnimateNothing) {
    WriteImage("sheet.png", 128, 32);
    const struct {
        int maxFrames, colCount;
        bool animated;
    } cases[] = {{4, 0, false}, {4, 0, true}, {0, 4, true}, {-1, 4, true}, {4, -2, false}};
    for (const auto& c : cases) {
        logLines_.clear();
        quBoBasicObject object;
        EXPECT_EQ(
            object.Initialize("sheet.png", 32, 16, c.maxFrames, 0, c.animated, c.colCount, 1.f),
            nullptr);
        EXPECT_EQ(object.sprite, nullptr);
        EXPECT_EQ(logLines_.size(), 1u);
        // Later calls on the refused wrapper stay harmless.
        object.SetFrame(2);
        object.SetPosition(10.f, 10.f);
        object.Rotate(30.f);
        EXPECT_EQ(object.GetWidth(), 0.f);
    }
    // Zero frames are fine for a still image, since there is no animation to build from them.
    quBoBasicObject stillWithoutFrames;
    EXPECT_NE(stillWithoutFrames.Initialize("sheet.png", 32, 16, 0, 0, false, 5, 1.f), nullptr);
}

// An unreadable file is not a refusal: the caller still gets a sprite, with zero size, so code
// that adds it to a scene needs no special case. All three ways of making a sprite behave alike
// here.
TEST_F(quBoBasicObjectImages, MissingImageGivesAnEmptySpriteAndOneLogLine) {
    quBoBasicObject still;
    auto sprite = still.Initialize("absent.png", 10, 10, 1, 0, false, 5, 1.f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), engine::Size());
    EXPECT_EQ(logLines_.size(), 1u);

    logLines_.clear();
    quBoBasicObject animated;
    auto sheet = animated.Initialize("absent.png", 10, 10, 4, 0, true, 4, 1.f);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->contentSize(), engine::Size());
    EXPECT_EQ(logLines_.size(), 1u);

    logLines_.clear();
    quBoBasicObject cut;
    cut.name = "absent";
    cut.texturePath = "absent.png";
    cut.SetRect(0, 0, 8, 8);
    auto piece = cut.TakeSprite();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->contentSize(), engine::Size());
    EXPECT_EQ(logLines_.size(), 1u);
    // The failed name must stay out of the shared frames, where a later lookup would find it.
    EXPECT_EQ(engine::Director::instance().spriteFrames().find("absent"), nullptr);
}

TEST_F(quBoBasicObjectImages, SetRectConvertsPixelsByTheHeightScaleTruncating) {
    WriteImage("levelTexture/atlas.png", 128, 64);
    // The two factors differ so that a mix-up shows: 11 / 2 gives 5, whereas 11 / 1.6 would give
    // 6.
    SetScales(1.6f, 2.f);
    quBoBasicObject object;
    object.name = "cone";
    object.texturePath = "levelTexture/atlas.png";
    object.SetRect(11, 21, 33, 16);
    // 11, 21, 33 and 16 halved are 5.5, 10.5, 16.5 and 8; the fractions are cut off, not rounded.
    const Rect expected(5, 10, 16, 8);
    EXPECT_EQ(object.rect, expected);
    auto sprite = object.TakeSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(object.sprite, sprite.get());
    EXPECT_EQ(sprite->textureRect(), expected);
    // The sprite is handed over once; a second call has nothing left to give.
    EXPECT_EQ(object.TakeSprite(), nullptr);
}

// Rectangles are shared by name, not by object: the second barrier set its own rectangle, yet its
// sprite gets the one of the first. Objects that need different cuts of one image therefore need
// different names.
TEST_F(quBoBasicObjectImages, SharedNameKeepsTheFirstRectangle) {
    WriteImage("levelTexture/atlas.png", 128, 64);
    quBoBasicObject first;
    first.name = "barrier";
    first.texturePath = "levelTexture/atlas.png";
    first.SetRect(0, 0, 40, 20);
    quBoBasicObject second = first;
    second.SetRect(64, 32, 30, 30);
    auto a = first.TakeSprite();
    auto b = second.TakeSprite();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(b->textureRect(), Rect(0, 0, 40, 20));
    EXPECT_EQ(b->contentSize(), engine::Size(40, 20));

    // Same image and same rectangle as the second barrier, but under a new name, so this time the
    // rectangle counts.
    quBoBasicObject other;
    other.name = "fence";
    other.texturePath = "levelTexture/atlas.png";
    other.SetRect(64, 32, 30, 30);
    EXPECT_EQ(other.TakeSprite()->textureRect(), Rect(64, 32, 30, 30));
}

TEST_F(quBoBasicObjectImages, SetPositionPutsTheTopLeftCornerOnTheVisibleCorner) {
    WriteImage("wide.png", 90, 30);
    WriteImage("tall.png", 20, 70);
    const engine::Vec2 corner = VisibleRect::leftTop();
    // The visible area starts at y = 15 and is 450 high, so its top is at 465, with y growing
    // upwards.
    ASSERT_EQ(corner, engine::Vec2(0.f, 465.f));
    const struct {
        const char* image;
        float scaleX, scaleY, rotation;
    } cases[] = {{"wide.png", 1.f, 1.f, 0.f},
                 {"wide.png", 1.6f, 1.5f, 0.f},
                 {"tall.png", 0.5f, 2.f, 0.f},
                 {"tall.png", 1.f, 1.f, 0.f}};
    for (const auto& c : cases) {
        quBoBasicObject object;
        // Width and height are passed as 0, so the placement below cannot rest on them.
        auto sprite = object.Initialize(c.image, 0, 0, 1, 0, false, 5, 1.f);
        sprite->setScale(c.scaleX, c.scaleY);
        object.SetPosition(engine::Vec2(0.f, 0.f));
        // The bounding box includes the scale, so the corner has to match at uneven factors too.
        const Rect box = sprite->boundingBox();
        EXPECT_NEAR(box.minX(), corner.x, 1e-3) << c.image << " x" << c.scaleX;
        EXPECT_NEAR(box.maxY(), corner.y, 1e-3) << c.image << " x" << c.scaleY;

        // Offsets run right and down from the corner: 40 down puts the top edge at 465 - 40 = 425.
        object.SetPosition(25.f, 40.f);
        EXPECT_NEAR(sprite->boundingBox().minX(), corner.x + 25.f, 1e-3);
        EXPECT_NEAR(sprite->boundingBox().maxY(), corner.y - 40.f, 1e-3);
    }
}

// Copying a wrapper copies its sprite pointer, so hiding or turning through one copy changes what
// both show. The isVisible flag belongs to each wrapper and does not follow.
TEST_F(quBoBasicObjectImages, CopiesShareTheSpriteAndVisibilityIsRecorded) {
    WriteImage("panel.png", 64, 32);
    quBoBasicObject object;
    auto sprite = object.Initialize("panel.png", 64, 32, 1, 0, false, 5, 1.f);
    quBoBasicObject copy = object;
    copy.SetVisible(false);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(copy.isVisible);
    EXPECT_TRUE(object.isVisible);
    copy.Rotate(45.f);
    EXPECT_EQ(sprite->rotation(), 45.f);
    EXPECT_EQ(object.GetWidth(), 64.f);
    EXPECT_EQ(object.GetHeight(), 32.f);
}

}  // namespace
