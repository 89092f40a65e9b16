#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderFixture.h"
#include "engine/ContextRestore.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RenderQueue.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "support/Colours.h"

using engine::Color4B;
using engine::Vec2;

namespace {

using test_colours::kBlack;
using test_colours::kBlue;
using test_colours::kGreen;
using test_colours::kRed;
using test_colours::kWhite;
constexpr Color4B kGrey{50, 50, 50, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};

struct Probe {
    const char* what;
    Vec2 design;
    Color4B expected;
};

// A grey backdrop with a scaled sprite, a rotated bar, an image split red over blue, a batch of
// three blue sprites, a red-tinted half-transparent white sprite, a button and a label.
class SceneTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        writeImage("grey.png", 8, 8, kGrey);
        writeImage("red.png", 16, 16, kRed);
        writeImage("bar.png", 40, 10, kGreen);
        writeSplitImage("split.png", 16, 16, kRed, kBlue);
        writeImage("blue.png", 16, 16, kBlue);
        writeImage("white.png", 16, 16, kWhite);
        writeImage("button.png", 32, 32, kYellow);
        writeImage("buttonclick.png", 32, 32, kMagenta);
        engine::Director::instance().runWithScene(buildScene());
    }

    std::unique_ptr<engine::Scene> buildScene() {
        auto scene = std::make_unique<engine::Scene>();
        auto* layer = scene->addChild(std::make_unique<engine::Layer>());
        place(layer, "grey.png", {400, 240}, 100.f)->setScaleY(60.f);
        place(layer, "red.png", {100, 100}, 4.f);
        place(layer, "bar.png", {300, 100}, 1.f)->setRotation(90.f);
        place(layer, "split.png", {500, 100}, 4.f);
        auto* batch = layer->addChild(engine::SpriteBatchNode::create("blue.png"));
        for (float x : {100.f, 160.f, 220.f}) {
            auto* child = batch->addChild(engine::Sprite::createWithTexture(batch->texture()));
            child->setPosition(x, 300.f);
            child->setScale(2.f);
        }
        auto* tinted = place(layer, "white.png", {650, 100}, 4.f);
        tinted->setColor({255, 0, 0});
        tinted->setOpacity(128);
        auto* menu = layer->addChild(engine::Menu::create());
        button_ = menu->addItem(engine::MenuItemImage::create("button.png", "buttonclick.png",
                                                              [](engine::MenuItemImage*) {}));
        button_->setPosition(400.f, 300.f);
        label_ = layer->addChild(engine::Label::create("IIII", "DejaVu Sans", 48.f, {0, 255, 255}));
        label_->setPosition(650.f, 300.f);
        return scene;
    }

    engine::Sprite* place(engine::Node* parent, const char* image, Vec2 at, float scale) {
        auto* sprite = parent->addChild(engine::Sprite::create(image));
        sprite->setPosition(at);
        sprite->setScale(scale);
        return sprite;
    }

    Color4B probe(const Image& image, Vec2 design) {
        return pixelAtDesign(image, design, 1.f, {0.f, 0.f});
    }

    engine::MenuItemImage* button_ = nullptr;
    engine::Label* label_ = nullptr;
};

TEST_F(SceneTest, ProbesShowEachNodeWhereItWasPlaced) {
    drawFrame();
    const Image image = readBack();
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 480);
    const Probe probes[] = {
        {"scaled sprite centre", {100, 100}, kRed},
        {"just outside the scaled sprite", {136, 100}, kGrey},
        {"rotated bar, along its new axis", {300, 115}, kGreen},
        {"rotated bar, along its old axis", {315, 100}, kGrey},
        {"top of the image stays on top", {500, 120}, kRed},
        {"bottom of the image stays below", {500, 80}, kBlue},
        {"first batch child", {100, 300}, kBlue},
        {"last batch child", {220, 300}, kBlue},
        {"gap between batch children", {130, 300}, kGrey},
        // Straight alpha: 255 x 128/255 + 50 x (1 - 128/255) and 50 x (1 - 128/255).
        {"tint times opacity over the backdrop", {650, 100}, {153, 25, 25, 255}},
        {"button in its normal image", {400, 300}, kYellow},
        {"backdrop", {700, 420}, kGrey},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(colorNear(probe(image, p.design), p.expected, 2)) << p.what;
    }
}

TEST_F(SceneTest, SelectedButtonShowsItsPressedImage) {
    button_->setSelected(true);
    drawFrame();
    EXPECT_TRUE(colorNear(probe(readBack(), {400, 300}), kMagenta, 2));
}

TEST_F(SceneTest, LabelDrawsItsColourInsideItsBoxOnly) {
    drawFrame();
    const Image image = readBack();
    const engine::Rect box = label_->boundingBox();
    ASSERT_GT(box.size.width, 10.f);
    int textPixels = 0;
    for (float y = box.minY() + 0.5f; y < box.maxY(); y += 1.f) {
        for (float x = box.minX() + 0.5f; x < box.maxX(); x += 1.f) {
            const Color4B c = probe(image, {x, y});
            textPixels += c.r < 60 && c.g > 200 && c.b > 200;
        }
    }
    EXPECT_GT(textPixels, 50);
    EXPECT_TRUE(colorNear(probe(image, {box.maxX() + 4.f, box.minY() + 2.f}), kGrey, 0));
    EXPECT_TRUE(colorNear(probe(image, {box.minX() - 4.f, box.maxY() - 2.f}), kGrey, 0));
}

TEST_F(SceneTest, HalfFinishedFadeDarkensTheOutgoingSceneByHalf) {
    drawFrame();
    engine::Director::instance().replaceSceneWithFade(std::make_unique<engine::Scene>(), 1.f);
    drawFrame(0.f);    // the fade's time zero
    drawFrame(0.25f);  // half way to black
    const Image image = readBack();
    EXPECT_TRUE(colorNear(probe(image, {100, 100}), {127, 0, 0, 255}, 2));
    EXPECT_TRUE(colorNear(probe(image, {700, 420}), {25, 25, 25, 255}, 2));
}

// Drawn plainly, each run of one image is a call: backdrop, sprite, bar, split image, the batch
// as one, tinted sprite, button, label. With the savings the scene's images share a page: the
// opaque untinted ones at a scale go out in one call, the tinted one (blended), the button
// drawn texel for texel (nearest) and the label (not on the page) in one each.
TEST_F(SceneTest, DrawCallsAreTheTextureRunsOrThePageRuns) {
    renderer_->setSavings({false, false, false, false, false, false});
    drawFrame();
    const engine::RenderQueue& frame = engine::Director::instance().lastFrame();
    EXPECT_EQ(static_cast<size_t>(renderer_->lastDrawCalls()), frame.textureRuns());
    EXPECT_EQ(renderer_->lastDrawCalls(), 8);
    const Image plain = readBack();

    renderer_->setSavings({});
    drawFrame();
    EXPECT_EQ(renderer_->lastDrawCalls(), 4);
    EXPECT_EQ(renderer_->lastFrameFigures().blendedDrawCalls, 2);
    EXPECT_TRUE(readBack() == plain);
}

TEST_F(SceneTest, SceneAfterContextLossIsIdentical) {
    drawFrame();
    const Image before = readBack();
    ASSERT_TRUE(recreateContext());
    EXPECT_TRUE(engine::restoreGlContext(*renderer_));
    drawFrame();
    const Image after = readBack();
    EXPECT_TRUE(before == after) << "the frame differs after the context was re-created";
}

// Once uploaded, an image and a label hold no pixels of their own; a lost context fetches them
// again from the image file as it now is, and an image that changed size draws as nothing.
TEST_F(SceneTest, UploadedPixelsAreLetGoAndFetchedAgainFromTheFile) {
    drawFrame();
    engine::Texture* red = engine::Director::instance().textures().find("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->pixels().empty());
    EXPECT_TRUE(label_->texture()->pixels().empty());
    const struct {
        const char* what;
        int side;
        Color4B fileColour;
        Color4B shown;
    } cases[] = {
        {"same size, new colour", 16, kGreen, kGreen},
        {"another size", 8, kBlue, kGrey},
    };
    for (const auto& c : cases) {
        writeImage("red.png", c.side, c.side, c.fileColour);
        ASSERT_TRUE(recreateContext());
        ASSERT_TRUE(engine::restoreGlContext(*renderer_));
        drawFrame();
        EXPECT_TRUE(colorNear(probe(readBack(), {100, 100}), c.shown, 2)) << c.what;
        EXPECT_TRUE(red->pixels().empty()) << c.what;
    }
}

// A host that steps frames without drawing them (a headless run between its screenshots) still
// lets go of a gone scene's images; the next frame drawn shows the new scene as it should.
TEST_F(SceneTest, TexturesOfAGoneSceneAreFreedWithoutAFrameDrawn) {
    engine::Director& director = engine::Director::instance();
    engine::TextureCache& cache = engine::Director::instance().textures();
    director.replaceScene(buildScene());
    drawFrame();
    ASSERT_NE(cache.find("red.png"), nullptr);
    auto next = std::make_unique<engine::Scene>();
    place(next->addChild(std::make_unique<engine::Layer>()), "blue.png", {100, 100}, 4.f);
    director.replaceScene(std::move(next));
    director.stepFrame(1.f / 60.f);
    director.stepFrame(1.f / 60.f);
    EXPECT_EQ(cache.find("red.png"), nullptr);
    EXPECT_NE(cache.find("blue.png"), nullptr);
    drawFrame();
    EXPECT_TRUE(colorNear(probe(readBack(), {100, 100}), kBlue, 2));
}

// Once a scene has gone, whether at once or at the end of a fade, the images only it showed are
// freed in the cache and in the driver; an image the next scene shows stays, and so does one a
// cached sprite frame holds. The freed image loads again when a later scene wants it, and a
// lost context after the release restores the frame as it was.
TEST_F(SceneTest, TexturesOfAGoneSceneAreFreedAndHeldOnesStay) {
    engine::Director& director = engine::Director::instance();
    engine::TextureCache& cache = engine::Director::instance().textures();
    // Each image on a texture of its own, as a scene without a page draws them.
    renderer_->setSavings({true, true, true, false, true, true});
    const struct {
        const char* what;
        float fadeSeconds;
    } switches[] = {{"direct", 0.f}, {"fade", 0.5f}};
    for (const auto& change : switches) {
        SCOPED_TRACE(change.what);
        director.replaceScene(buildScene());
        drawFrame();
        engine::Texture* red = cache.find("red.png");
        engine::Texture* blue = cache.find("blue.png");
        engine::Texture* bar = cache.find("bar.png");
        ASSERT_TRUE(red && blue && bar);
        const GLuint redName = red->glName();
        const GLuint blueName = blue->glName();
        const GLuint barName = bar->glName();
        engine::Director::instance().spriteFrames().add("bar", {bar, {0.f, 0.f, 40.f, 10.f}});

        auto next = std::make_unique<engine::Scene>();
        place(next->addChild(std::make_unique<engine::Layer>()), "blue.png", {100, 100}, 4.f);
        if (change.fadeSeconds > 0.f) {
            director.replaceSceneWithFade(std::move(next), change.fadeSeconds);
            drawFrame(0.f);
            drawFrame(change.fadeSeconds / 2.f);
            EXPECT_EQ(cache.find("red.png"), red) << "the fading scene still shows it";
            drawFrame(change.fadeSeconds);
        } else {
            director.replaceScene(std::move(next));
            drawFrame();
        }
        drawFrame();  // the renderer deletes what the cache let go of at its next frame
        const Image shown = readBack();
        EXPECT_TRUE(colorNear(probe(shown, {100, 100}), kBlue, 2));
        EXPECT_EQ(cache.find("red.png"), nullptr);
        EXPECT_EQ(glIsTexture(redName), GL_FALSE);
        EXPECT_EQ(cache.find("blue.png"), blue);
        EXPECT_EQ(glIsTexture(blueName), GL_TRUE);
        EXPECT_EQ(cache.find("bar.png"), bar);
        EXPECT_EQ(glIsTexture(barName), GL_TRUE);

        ASSERT_TRUE(recreateContext());
        ASSERT_TRUE(engine::restoreGlContext(*renderer_));
        drawFrame();
        EXPECT_TRUE(readBack() == shown) << "the frame differs after the context was re-created";
        engine::Director::instance().spriteFrames().removeAll();
    }
    director.replaceScene(buildScene());
    drawFrame();
    EXPECT_TRUE(colorNear(probe(readBack(), {100, 100}), kRed, 2));
}

// Quads straight into the renderer: one letter per 100-unit column, 'A' and 'B' two textures,
// '-' a plain green colour quad.
class QueueTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        a_ = std::make_unique<engine::Texture>("a", 1, 1, std::vector<uint8_t>{255, 0, 0, 255});
        b_ = std::make_unique<engine::Texture>(
            "b", 2, 1, std::vector<uint8_t>{0, 0, 255, 255, 0, 0, 255, 255});
    }

    void push(const engine::Texture* texture, int column, Color4B shade = kWhite) {
        const float x = column * 100.f;
        engine::Quad quad{texture,
                          {{x, 0, 0, 1, shade},
                           {x + 100, 0, 1, 1, shade},
                           {x + 100, 480, 1, 0, shade},
                           {x, 480, 0, 0, shade}}};
        queue_.push(quad);
    }

    void fill(const std::string& pattern) {
        queue_.clear();
        for (size_t i = 0; i < pattern.size(); ++i) {
            const int column = static_cast<int>(i);
            if (pattern[i] == '-') {
                push(nullptr, column, kGreen);
            } else {
                push(pattern[i] == 'A' ? a_.get() : b_.get(), column);
            }
        }
    }

    Color4B column(const Image& image, int c) {
        return pixelAtDesign(image, {c * 100.f + 50.f, 240.f}, 1.f, {0.f, 0.f});
    }

    std::unique_ptr<engine::Texture> a_;
    std::unique_ptr<engine::Texture> b_;
    engine::RenderQueue queue_;
};

TEST_F(QueueTest, EachRunIsOneDrawCallWithItsOwnTexture) {
    const struct {
        const char* pattern;
        int drawCalls;
    } cases[] = {
        {"", 0},
        {"AAAA", 1},
        {"ABAB", 4},
        {"AA--BB-A", 5},
    };
    for (const auto& c : cases) {
        fill(c.pattern);
        renderer_->draw(queue_, *engine::Director::instance().glView());
        EXPECT_EQ(renderer_->lastDrawCalls(), c.drawCalls) << c.pattern;
        EXPECT_EQ(static_cast<size_t>(renderer_->lastDrawCalls()), queue_.textureRuns());
        const Image image = readBack();
        const std::string pattern = c.pattern;
        for (size_t i = 0; i < 8; ++i) {
            const Color4B expected = i >= pattern.size() ? kBlack
                                     : pattern[i] == 'A' ? kRed
                                     : pattern[i] == 'B' ? kBlue
                                                         : kGreen;
            EXPECT_TRUE(colorNear(column(image, static_cast<int>(i)), expected, 0))
                << c.pattern << ", column " << i;
        }
    }
}

TEST_F(QueueTest, ChangedPixelsAreUploadedAgain) {
    fill("A");
    renderer_->draw(queue_, *engine::Director::instance().glView());
    EXPECT_TRUE(colorNear(column(readBack(), 0), kRed, 0));
    a_->replacePixels(1, 1, {0, 255, 0, 255});
    renderer_->draw(queue_, *engine::Director::instance().glView());
    EXPECT_TRUE(colorNear(column(readBack(), 0), kGreen, 0));
}

// Pixels that exist nowhere else stay after the upload and fill the texture again after a loss.
TEST_F(QueueTest, PixelsWithoutASourceStayForALostContext) {
    fill("A");
    renderer_->draw(queue_, *engine::Director::instance().glView());
    EXPECT_EQ(a_->pixels().size(), 4u);
    ASSERT_TRUE(recreateContext());
    ASSERT_TRUE(engine::restoreGlContext(*renderer_));
    renderer_->draw(queue_, *engine::Director::instance().glView());
    EXPECT_TRUE(colorNear(column(readBack(), 0), kRed, 0));
}

TEST_F(QueueTest, DeadTexturesAreDeletedAndLiveOnesKept) {
    fill("AB");
    renderer_->draw(queue_, *engine::Director::instance().glView());
    const GLuint deadName = b_->glName();
    const GLuint liveName = a_->glName();
    ASSERT_NE(deadName, 0u);
    b_.reset();
    fill("A");
    renderer_->draw(queue_, *engine::Director::instance().glView());
    EXPECT_EQ(glIsTexture(deadName), GL_FALSE);
    EXPECT_EQ(glIsTexture(liveName), GL_TRUE);
    EXPECT_EQ(a_->glName(), liveName);
    EXPECT_TRUE(colorNear(column(readBack(), 0), kRed, 0));
}

// A strip of four texels drawn one texel a pixel shows each texel exactly, whichever way it is
// sampled; stretched to twice its width, the texels blend where they meet. The same texture
// goes back and forth between the two, alone and together in one run.
TEST_F(QueueTest, TexelsShowExactlyOneToOneAndBlendWhenStretched) {
    const engine::Texture strip(
        "strip", 4, 1, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    const Color4B texels[] = {kRed, kGreen, kBlue, kWhite};
    const auto quad = [&strip](float x, float width) {
        return engine::Quad{&strip,
                            {{x, 100, 0, 1, kWhite},
                             {x + width, 100, 1, 1, kWhite},
                             {x + width, 101, 1, 0, kWhite},
                             {x, 101, 0, 0, kWhite}}};
    };
    for (const bool both : {false, true, false}) {
        queue_.clear();
        queue_.push(quad(10.f, 4.f));
        if (both) {
            queue_.push(quad(100.f, 8.f));
        }
        renderer_->draw(queue_, *engine::Director::instance().glView());
        const Image image = readBack();
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(colorNear(image.at(10 + i, 479 - 100), texels[i], 0)) << both << " " << i;
        }
        if (both) {
            // Pixel 101 samples a quarter of the way from the red texel into the green one.
            const Color4B between = image.at(101, 479 - 100);
            EXPECT_GT(between.r, 100);
            EXPECT_GT(between.g, 30);
        }
    }
}

TEST_F(QueueTest, ScissorKeepsQuadsInsideItsRectangle) {
    fill("AAAAAAAA");
    renderer_->setScissor(engine::Rect(100.f, 0.f, 100.f, 480.f));
    renderer_->draw(queue_, *engine::Director::instance().glView());
    Image image = readBack();
    EXPECT_TRUE(colorNear(column(image, 0), kBlack, 0));
    EXPECT_TRUE(colorNear(column(image, 1), kRed, 0));
    EXPECT_TRUE(colorNear(column(image, 2), kBlack, 0));
    renderer_->setScissor(std::nullopt);
    renderer_->draw(queue_, *engine::Director::instance().glView());
    image = readBack();
    EXPECT_TRUE(colorNear(column(image, 0), kRed, 0));
    EXPECT_TRUE(colorNear(column(image, 2), kRed, 0));
}

TEST_F(QueueTest, SavingBeforeAnyFrameFails) {
    EXPECT_FALSE(renderer_->saveFrame((dir_ / "none.png").string()));
}

// 2400 x 1080 shows three pixels a design unit: a label scaled 2 in the tree is drawn six
// pixels a point, and its glyphs are rendered at that size rather than stretched.
class SharpLabelTest : public RenderFixture {
protected:
    SharpLabelTest() : RenderFixture(2400, 1080) {}
};

TEST_F(SharpLabelTest, GlyphsAreRenderedAtTheSizeTheyAreShownAndTheLayoutKeepsItsSize) {
    auto scene = std::make_unique<engine::Scene>();
    auto* layer = scene->addChild(std::make_unique<engine::Layer>());
    auto* group = layer->addChild(std::make_unique<engine::Node>());
    group->setScale(2.f);
    group->setPosition(400.f, 240.f);
    engine::Label* label = group->addChild(engine::Label::create("IIII", "DejaVu Sans", 24.f));
    const engine::Size laidOut = label->contentSize();
    engine::Director::instance().runWithScene(std::move(scene));
    drawFrame();

    EXPECT_EQ(label->contentSize().width, laidOut.width);
    EXPECT_EQ(label->contentSize().height, laidOut.height);
    EXPECT_NEAR(label->renderScale(), 6.f, 0.1f);
    EXPECT_NEAR(static_cast<float>(label->texture()->pixelHeight()), laidOut.height * 6.f,
                laidOut.height * 0.6f);

    // Across the middle row of the text: a stroke rendered at its size has edges a pixel or so
    // wide; one stretched six times would blend over six.
    const Image image = readBack();
    const engine::Rect box = engine::Rect(400.f - laidOut.width, 240.f - laidOut.height,
                                          laidOut.width * 2.f, laidOut.height * 2.f);
    const int row = 540;
    int solid = 0;
    int blended = 0;
    for (int x = static_cast<int>(box.minX() * 3.f); x < static_cast<int>(box.maxX() * 3.f); ++x) {
        const int level = image.at(x, row).g;
        solid += level > 200;
        blended += level > 40 && level <= 200;
    }
    ASSERT_GT(solid, 20);
    EXPECT_LT(blended, solid / 3) << solid << " solid pixels, " << blended << " blended";

    // Shown smaller, it is rendered again at the smaller size; the layout still keeps its size.
    group->setScale(1.f);
    drawFrame();
    EXPECT_NEAR(label->renderScale(), 3.f, 0.1f);
    EXPECT_EQ(label->contentSize().width, laidOut.width);
}

// 1280 x 720 fills by width: 1.6 pixels per unit, the design space 768 pixels tall, 24 cropped
// at the top and at the bottom.
class CroppedViewTest : public RenderFixture {
protected:
    CroppedViewTest() : RenderFixture(1280, 720) {}
};

TEST_F(CroppedViewTest, DesignSpaceIsScaledCentredAndCropped) {
    engine::RenderQueue queue;
    queue.pushColor({0, 0, 400, 20}, kRed);
    renderer_->draw(queue, *engine::Director::instance().glView());
    const Image image = readBack();
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // Design y 20 is 20 x 1.6 - 24 = 8 pixels above the bottom edge.
    const struct {
        int x, rowsFromBottom;
        Color4B expected;
    } probes[] = {
        {0, 0, kRed}, {638, 0, kRed}, {642, 0, kBlack}, {100, 6, kRed}, {100, 10, kBlack},
    };
    for (const auto& p : probes) {
        EXPECT_TRUE(colorNear(image.at(p.x, 719 - p.rowsFromBottom), p.expected, 0))
            << p.x << "," << p.rowsFromBottom;
    }
}

}  // namespace
