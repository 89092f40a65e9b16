/*
 * Checks the path an image takes from a PNG on disk, through the texture cache, to the quads that
 * sprites put in a render queue. Tests write or copy images into a temporary resource root and ask
 * the Director's cache for them by name. They then look at sizes, bytes, log lines, holder counts
 * or quad corners. No renderer is needed, since a RenderQueue only collects quads that can be read
 * back. The Director and its caches are shared state, so the fixture starts an engine for each
 * test and ends it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "MediaTestSupport.h"
#include "engine/Action.h"
#include "engine/AssetFiles.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderQueue.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "support/Colours.h"

namespace {

using media_test::LogCapture;
using media_test::Rgba;
using media_test::TempDir;
using test_colours::kBlue;
using test_colours::kGreen;
using test_colours::kRed;

constexpr Rgba kHalfWhite{255, 255, 255, 128};
// Premultiplying by alpha 0 would turn this into 0, 0, 0, so the colour comes through only if the
// decoder keeps alpha straight.
constexpr Rgba kClear{10, 20, 30, 0};
constexpr Rgba kGrey{90, 90, 90, 255};

// Asset images in a temporary resource root, in a fresh engine (empty caches, scale factor 1).
class TextureTest : public ::testing::Test {
protected:
    // Files go under 480/ but are asked for without it: 480/img/strip.png is "img/strip.png" to
    // the cache.
    void SetUp() override {
        runtime_ = media_test::freshEngineOn(assets.path());
        // 3 x 2, top row red green blue, bottom row half-transparent white, clear, grey.
        ASSERT_TRUE(media_test::writePng(assets.file("480/img/strip.png"), 3, 2,
                                         {kRed, kGreen, kBlue, kHalfWhite, kClear, kGrey}));
    }
    // Runs once the test body's locals are gone, so sprites made there let go of their textures
    // while the runtime still exists.
    void TearDown() override { runtime_.reset(); }

    // Calls draw directly instead of visit, so the sprite's own position and anchor play no part
    // and toWorld alone places the quad. If nothing was queued, the expectation records the
    // failure and an empty quad is returned, which avoids calling front() on an empty list.
    static engine::Quad drawOne(const engine::Sprite& sprite,
                                const engine::AffineTransform& toWorld = {}) {
        engine::RenderQueue queue;
        sprite.draw(queue, toWorld);
        EXPECT_EQ(queue.quads().size(), 1u);
        return queue.quads().empty() ? engine::Quad{} : queue.quads().front();
    }

    // Declared before runtime_ so that it is destroyed after it: the directory outlives the engine
    // that reads from it.
    TempDir assets;
    std::unique_ptr<engine::Runtime> runtime_;
    static engine::TextureCache& cache() { return engine::Director::instance().textures(); }
};

// Sized from the header when loaded, decoded only when the renderer first asks for the pixels.
TEST_F(TextureTest, DecodesStraightAlphaRgbaTopRowFirstWhenFirstUploaded) {
    engine::Texture* texture = cache().addImage("img/strip.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 3);
    EXPECT_EQ(texture->pixelHeight(), 2);
    // Loading must leave the pixels empty. If this fails, addImage has started decoding up front.
    EXPECT_TRUE(texture->pixels().empty());
    // Four bytes per texel, so the 3 x 2 image gives 24 bytes and the bottom row starts at byte
    // 12.
    const std::vector<uint8_t> expected{255, 0,   0,   255, 0,  255, 0,  255, 0,  0,  255, 255,
                                        255, 255, 255, 128, 10, 20,  30, 0,   90, 90, 90,  255};
    EXPECT_EQ(texture->pixelsForUpload(), expected);
    EXPECT_EQ(texture->source(), "img/strip.png");
}

// A PNG whose header is sound but whose pixel data is not loads with its size, then gives no
// pixels (the renderer draws it as nothing) and a log line naming the file.
TEST_F(TextureTest, PixelDataThatFailsToDecodeGivesNoPixelsAndIsLogged) {
    std::string bytes = media_test::readBytes(assets.file("480/img/strip.png"));
    const size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // A PNG chunk's data follows its four-byte type, hence the + 4. If the type starts at offset
    // 41, bytes 45 to 52 are overwritten; the header chunk comes earlier in the file and keeps its
    // 3 x 2 size.
    for (size_t i = data + 4; i < data + 12 && i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5);
    }
    media_test::writeBytes(assets.file("480/img/garbled.png"), bytes);
    engine::Texture* texture = cache().addImage("img/garbled.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 3);
    // Capturing starts only after the load, so the first line seen comes from the failed decode.
    LogCapture logs;
    EXPECT_TRUE(texture->pixelsForUpload().empty());
    ASSERT_FALSE(logs.lines.empty());
    EXPECT_NE(logs.lines[0].find("garbled.png"), std::string::npos) << logs.lines[0];
}

TEST_F(TextureTest, SameNameIsDecodedOnce) {
    engine::Texture* first = cache().addImage("img/strip.png");
    // An equal pointer shows that the second request was answered from the existing entry. find
    // only looks up: a name that was not added gives null.
    EXPECT_EQ(cache().addImage("img/strip.png"), first);
    EXPECT_EQ(cache().find("img/strip.png"), first);
    EXPECT_EQ(cache().find("img/other.png"), nullptr);
}

TEST_F(TextureTest, ContentSizeIsPixelsOverTheScaleFactor) {
    engine::Texture* texture = cache().addImage("img/strip.png");
    ASSERT_NE(texture, nullptr);
    // 3 / 1.5 is 2 and 2 / 1.5 is about 1.33. The factor is passed in here, while the Director's
    // is still 1.
    EXPECT_FLOAT_EQ(texture->contentSize(1.5f).width, 2.f);
    EXPECT_FLOAT_EQ(texture->contentSize(1.5f).height, 2.f / 1.5f);
    // Has to be set before the sprite is created, because the size expected below is the one
    // worked out with this factor.
    engine::Director::instance().setContentScaleFactor(1.5f);
    const std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create("img/strip.png");
    EXPECT_EQ(sprite->contentSize(), engine::Size(2.f, 2.f / 1.5f))
        << "a sprite of the whole image is sized by the runtime's factor";
}

TEST_F(TextureTest, LiveTexturesAreListedForReloads) {
    engine::Texture* texture = cache().addImage("img/strip.png");
    const auto& all = engine::Texture::all();
    EXPECT_NE(std::find(all.begin(), all.end(), texture), all.end());
    const uint32_t revision = texture->revision();
    // One texel, four bytes. The revision must grow so that whoever remembers the old number can
    // tell that the pixels have changed.
    texture->replacePixels(1, 1, {1, 2, 3, 4});
    EXPECT_GT(texture->revision(), revision);
    // Nothing holds the texture, since addImage alone does not count as a hold, so this destroys
    // it. From here on the pointer serves only as an address to search for and must not be
    // dereferenced.
    cache().removeUnused();
    EXPECT_EQ(std::find(engine::Texture::all().begin(), engine::Texture::all().end(), texture),
              engine::Texture::all().end());
}

TEST_F(TextureTest, UnreadableImageGivesNullAndOneLogLineNamingIt) {
    // Begins like the PNG signature, with 0x89 and the letters PNG, then departs from it, so a
    // check of those four bytes alone would let it through.
    media_test::writeBytes(assets.file("480/img/broken.png"), "\x89PNG but not really");
    // Three ways to fail: no such file, a file with bad content, and a name that steps up out of
    // its directory.
    for (const char* name : {"img/missing.png", "img/broken.png", "../strip.png"}) {
        SCOPED_TRACE(name);
        // Made anew in each round, so the count of one line applies to one name.
        LogCapture logs;
        EXPECT_EQ(cache().addImage(name), nullptr);
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find(name), std::string::npos);
    }
}

// Each is refused before its pixels are decoded: from the PNG header for the huge claims, and
// the other formats never reach their own decoders under a .png name.
TEST_F(TextureTest, ImagesOverTheLimitOrNotPngAreRefused) {
    struct Case {
        const char* fixture;
        // Part of the expected log line, searched for as a substring, so the wording around it may
        // change freely.
        const char* reason;
    };
    const Case cases[] = {
        {"claims_60000_square.png", "60000 x 60000 pixels is over the limit"},
        {"data_chunk_claims_6mb.png", "not a PNG image"},
        {"gamma_chunk_runs_past_the_end.png", "not a PNG image"},
        {"qoi_under_png_name.png", "not a PNG image"},
        {"svg_under_png_name.png", "not a PNG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // copy_file throws if the fixture is absent, so a case cannot pass merely because there
        // was no image to load.
        std::filesystem::copy_file(std::string(VELMORA_FIXTURES_DIR) + "/images/" + c.fixture,
                                   assets.file(std::string("480/img/") + c.fixture));
        LogCapture logs;
        EXPECT_EQ(cache().addImage(std::string("img/") + c.fixture), nullptr);
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find(c.reason), std::string::npos) << logs.lines[0];
    }
}

TEST_F(TextureTest, SidesUpToTheLimitDecode) {
    // Each image is one texel thick, so the pixel count stays near the limit itself and a refusal
    // must come from the length of a side. Width and height are both tried at limit + 1, to catch
    // a check on one side alone.
    const int limit = engine::kMaxImageSide;
    ASSERT_TRUE(media_test::writePng(assets.file("480/img/widest.png"), limit, 1,
                                     std::vector<Rgba>(limit, kGrey)));
    ASSERT_TRUE(media_test::writePng(assets.file("480/img/too_wide.png"), limit + 1, 1,
                                     std::vector<Rgba>(limit + 1, kGrey)));
    ASSERT_TRUE(media_test::writePng(assets.file("480/img/too_tall.png"), 1, limit + 1,
                                     std::vector<Rgba>(limit + 1, kGrey)));
    engine::Texture* widest = cache().addImage("img/widest.png");
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest->pixelWidth(), limit);
    // Starts after the accepted image, leaving one line for each of the two refusals.
    LogCapture logs;
    EXPECT_EQ(cache().addImage("img/too_wide.png"), nullptr);
    EXPECT_EQ(cache().addImage("img/too_tall.png"), nullptr);
    EXPECT_EQ(logs.lines.size(), 2u);
}

TEST_F(TextureTest, SpriteOfUnreadableImageIsEmptyAndDrawsNothing) {
    LogCapture logs;
    // A failed load still gives a sprite, so callers need no null check on what create returns.
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create("img/missing.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->contentSize(), engine::Size());
    engine::RenderQueue queue;
    sprite->draw(queue, {});
    EXPECT_TRUE(queue.quads().empty());
    // The capture covers both creation and drawing, so drawing the empty sprite must not log the
    // failure a second time.
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST_F(TextureTest, FirstFrameUnderANameWins) {
    engine::Texture* texture = cache().addImage("img/strip.png");
    auto& frames = engine::Director::instance().spriteFrames();
    // The two rects differ on purpose: the one found later shows which frame was kept. Adding
    // under a taken name returns the existing entry and leaves its rect alone.
    const engine::SpriteFrame* first = frames.add("car", {texture, {0, 0, 1, 1}});
    const engine::SpriteFrame* second = frames.add("car", {texture, {1, 0, 2, 2}});
    EXPECT_EQ(second, first);
    ASSERT_NE(frames.find("car"), nullptr);
    EXPECT_EQ(frames.find("car")->rect, engine::Rect(0, 0, 1, 1));
    EXPECT_EQ(frames.find("truck"), nullptr);
}

TEST_F(TextureTest, SpriteOfAWholeImageIsCentredWithTheImageSize) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create("img/strip.png");
    EXPECT_EQ(sprite->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->contentSize(), engine::Size(3, 2));
    const engine::Quad quad = drawOne(*sprite);
    EXPECT_EQ(quad.texture, cache().find("img/strip.png"));
    // Bottom-left shows the image's bottom row, top-right its top row.
    EXPECT_FLOAT_EQ(quad.corners[0].u, 0.f);
    // v runs downwards from the image's top row, while y runs upwards, so the bottom corners carry
    // the larger v.
    EXPECT_FLOAT_EQ(quad.corners[0].v, 1.f);
    EXPECT_FLOAT_EQ(quad.corners[2].u, 1.f);
    EXPECT_FLOAT_EQ(quad.corners[2].v, 0.f);
    // The quad spans 0..3 by 0..2 rather than being centred on 0, because draw works from the
    // sprite's bottom-left corner; the anchor comes in with visit.
    EXPECT_FLOAT_EQ(quad.corners[2].x, 3.f);
    EXPECT_FLOAT_EQ(quad.corners[2].y, 2.f);
}

// At factor 1.5 a rect of (2, 0, 2, 4/3) design units covers texels x 3..6, y 0..2 of a
// 6 x 4 image.
TEST_F(TextureTest, TextureRectIsScaledToTexelsByTheFactor) {
    std::vector<Rgba> pixels(24, kGrey);
    ASSERT_TRUE(media_test::writePng(assets.file("480/img/sheet.png"), 6, 4, pixels));
    engine::Director::instance().setContentScaleFactor(1.5f);
    engine::Texture* sheet = cache().addImage("img/sheet.png");
    ASSERT_NE(sheet, nullptr);

    // In texture coordinates, u runs from 2 * 1.5 / 6 = 0.5 to 4 * 1.5 / 6 = 1, and v from 0 to
    // (4/3) * 1.5 / 4 = 0.5. The rect's y is measured from the image's top.
    const engine::Rect rect{2.f, 0.f, 2.f, 4.f / 3.f};
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::createWithTexture(sheet, rect);
    EXPECT_EQ(sprite->contentSize(), rect.size);
    EXPECT_EQ(sprite->textureRect(), rect);

    const engine::Quad quad = drawOne(*sprite);
    // Corners go anticlockwise from the bottom left: bottom-left, bottom-right, top-right,
    // top-left. Positions stay in design units; only u and v depend on the factor.
    const struct {
        float x, y, u, v;
    } expected[4] = {{0.f, 0.f, 0.5f, 0.5f},
                     {2.f, 0.f, 1.f, 0.5f},
                     {2.f, 4.f / 3.f, 1.f, 0.f},
                     {0.f, 4.f / 3.f, 0.5f, 0.f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(quad.corners[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(quad.corners[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(quad.corners[i].u, expected[i].u);
        EXPECT_FLOAT_EQ(quad.corners[i].v, expected[i].v);
    }
}

TEST_F(TextureTest, FrameSpriteFlipsAndTintsAndFollowsTheWorldTransform) {
    engine::Texture* texture = cache().addImage("img/strip.png");
    // Texels x 1..3 and y 0..1 of the 3 x 2 image, so u covers 1/3..1 and v covers 0..0.5 before
    // flipping.
    std::unique_ptr<engine::Sprite> sprite =
        engine::Sprite::createWithFrame({texture, {1.f, 0.f, 2.f, 1.f}});
    sprite->setFlipX(true);
    sprite->setColor({200, 100, 50});
    sprite->setOpacity(77);

    engine::AffineTransform moved;
    moved.tx = 10.f;
    moved.ty = 20.f;
    const engine::Quad quad = drawOne(*sprite, moved);
    // Flipping swaps u between the left and right corners and leaves the positions alone: the left
    // edge now shows the frame's right edge.
    EXPECT_FLOAT_EQ(quad.corners[0].u, 1.f);
    EXPECT_FLOAT_EQ(quad.corners[1].u, 1.f / 3.f);
    EXPECT_FLOAT_EQ(quad.corners[0].v, 0.5f);
    EXPECT_FLOAT_EQ(quad.corners[0].x, 10.f);
    // The 2 x 1 frame moved by (10, 20) ends at (12, 21).
    EXPECT_FLOAT_EQ(quad.corners[2].x, 12.f);
    EXPECT_FLOAT_EQ(quad.corners[2].y, 21.f);
    for (const engine::QuadVertex& corner : quad.corners) {
        // Opacity goes into alpha and the colour stays unmultiplied: red is 200, not 200 * 77 /
        // 255, about 60. The outer parentheses keep the macro from splitting the braces at their
        // commas.
        EXPECT_EQ(corner.color, (engine::Color4B{200, 100, 50, 77}));
    }
}

TEST_F(TextureTest, PlacedSpriteDrawsAroundItsPosition) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create("img/strip.png");
    sprite->setPosition(100.f, 50.f);
    engine::RenderQueue queue;
    // Unlike draw, visit applies the node's own transform. With anchor 0.5 the 3 x 2 image reaches
    // 1.5 and 1 to either side of (100, 50), giving 98.5..101.5 and 49..51.
    sprite->visit(queue, engine::AffineTransform::identity());
    ASSERT_EQ(queue.quads().size(), 1u);
    EXPECT_FLOAT_EQ(queue.quads()[0].corners[0].x, 98.5f);
    EXPECT_FLOAT_EQ(queue.quads()[0].corners[0].y, 49.f);
    EXPECT_FLOAT_EQ(queue.quads()[0].corners[2].x, 101.5f);
    EXPECT_FLOAT_EQ(queue.quads()[0].corners[2].y, 51.f);
}

TEST_F(TextureTest, BatchChildrenGoOutAsOneRun) {
    // A second texture, drawn ahead of the batch, gives the run count something to separate.
    ASSERT_TRUE(media_test::writePng(assets.file("480/img/other.png"), 1, 1, {kRed}));
    engine::Node root;
    root.addChild(engine::Sprite::create("img/other.png"));
    // root owns the batch; the returned pointer is only borrowed and is valid while root lives.
    engine::SpriteBatchNode* batch =
        root.addChild(engine::SpriteBatchNode::create("img/strip.png"));
    ASSERT_NE(batch->texture(), nullptr);
    for (int i = 0; i < 5; ++i) {
        auto sprite = engine::Sprite::createWithTexture(batch->texture(), {0, 0, 1, 1});
        sprite->setPosition(static_cast<float>(i), 0.f);
        batch->addChild(std::move(sprite));
    }
    engine::RenderQueue queue;
    root.visit(queue, engine::AffineTransform::identity());
    EXPECT_EQ(queue.quads().size(), 6u);
    // One quad of the other image, then five in a row sharing the batch's texture: six quads, two
    // runs. A higher count would mean the batch's children were split up.
    EXPECT_EQ(queue.textureRuns(), 2u);
}

// Whatever holds a texture keeps it in the cache through removeUnused, copies and moves
// included; once the last hold goes, so does the texture.
TEST_F(TextureTest, HeldTexturesStayAndUnheldOnesGo) {
    using Hold = std::shared_ptr<void>;
    // Asks the cache again on each call, because every round ends with the texture removed and a
    // pointer from an earlier round would dangle.
    const auto strip = [] { return cache().addImage("img/strip.png"); };
    const engine::Rect cel{0.f, 0.f, 1.f, 1.f};
    // Each entry builds one kind of holder and hands it back as a Hold, which remembers how to
    // destroy the real type behind the void pointer. holds is the count expected once the lambda's
    // own temporaries are gone.
    const struct {
        const char* what;
        std::function<Hold()> hold;
        int holds;
    } holders[] = {
        {"sprite", [] { return Hold(engine::Sprite::create("img/strip.png")); }, 1},
        {"batch", [] { return Hold(engine::SpriteBatchNode::create("img/strip.png")); }, 1},
        {"sprite of a frame",
         [&] {
             return Hold(engine::Sprite::createWithFrame({strip(), cel}));
         },
         1},
        {"moved frame",
         [&] {
             // The local frame dies on return, so a count of 1 shows that the move passed the hold
             // on without doubling or dropping it.
             engine::SpriteFrame frame{strip(), cel};
             return std::make_shared<engine::SpriteFrame>(std::move(frame));
         },
         1},
        {"animation's copies of its frames",
         [&] {
             // The vector's own two holds end on return; the two still counted belong to the
             // copies inside the animation.
             const std::vector<engine::SpriteFrame> cels{{strip(), cel}, {strip(), cel}};
             return Hold(engine::Animate::create(cels, 0.1f));
         },
         2},
        {"sprite frame cache entry",
         [&] {
             engine::Director::instance().spriteFrames().add("car", {strip(), cel});
             // Here the cache is the holder, so there is no object to own. A shared_ptr given a
             // deleter runs it even for a null pointer, so resetting this Hold empties the frame
             // cache.
             return Hold(static_cast<void*>(nullptr),
                         [](void*) { engine::Director::instance().spriteFrames().removeAll(); });
         },
         1},
    };
    for (const auto& holder : holders) {
        SCOPED_TRACE(holder.what);
        Hold held = holder.hold();
        ASSERT_NE(cache().find("img/strip.png"), nullptr);
        cache().removeUnused();
        ASSERT_NE(cache().find("img/strip.png"), nullptr);
        EXPECT_EQ(cache().find("img/strip.png")->holders(), holder.holds);
        // Letting go only lowers the count. The texture stays cached with 0 holders until
        // removeUnused, which is why find can still be dereferenced on the next line.
        held.reset();
        EXPECT_EQ(cache().find("img/strip.png")->holders(), 0);
        cache().removeUnused();
        EXPECT_EQ(cache().find("img/strip.png"), nullptr);
    }
}

// The damaged car takes another image: the first one is no longer held by that sprite.
TEST_F(TextureTest, SpriteGivenAnotherImageLetsGoOfTheFirst) {
    ASSERT_TRUE(media_test::writePng(assets.file("480/img/other.png"), 1, 1, {kRed}));
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create("img/strip.png");
    engine::Texture* other = cache().addImage("img/other.png");
    // other has no holder until this call, so no removeUnused may come between loading it and
    // setting the frame.
    sprite->setFrame({other, sprite->textureRect()});
    cache().removeUnused();
    EXPECT_EQ(cache().find("img/strip.png"), nullptr);
    EXPECT_EQ(cache().find("img/other.png"), other);
    EXPECT_EQ(sprite->texture(), other);
}

// A texture still cached at exit must let the process end cleanly: neither the cache nor the
// list of live textures is ever destroyed, so no static dying later (a scene's sprites letting go
// of their textures) finds them gone. The death test runs in a fresh process; the sanitizer build
// turns a touch of freed memory into a failed exit.
TEST_F(TextureTest, TexturesStillCachedAtExitAreReleasedCleanly) {
#if VELMORA_TESTS_EMULATED
    GTEST_SKIP() << "the fresh process is this program started again, which a test run under an "
                    "emulator cannot start";
#endif
    // This style starts the program again and runs the test from the beginning, SetUp included,
    // instead of carrying on in a forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs static destructors but not those of the test's locals or fixture, so the
    // texture is still cached while the process shuts down. Code 3 marks a load that failed, so
    // that a missing texture cannot pass as a clean exit.
    EXPECT_EXIT(std::exit(cache().addImage("img/strip.png") != nullptr ? 0 : 3),
                ::testing::ExitedWithCode(0), "");
}

}  // namespace
