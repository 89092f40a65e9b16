/*
 * Tests text labels from font lookup to the quad that is drawn. A label finds its font either as
 * an asset path or as a system font name through fontconfig, renders its string into a texture,
 * and reports a size in design units. The tests compare that size with the texture's pixels,
 * inspect the pixels and the queued quad, and change the string. NoSystemFonts swaps fontconfig's
 * current configuration for an empty one to reach the fallback path, and must put the old one back
 * afterwards.
 */
#include "engine/Label.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <memory>

#include "MediaTestSupport.h"
#include "engine/Director.h"
#include "engine/RenderQueue.h"
#include "engine/Runtime.h"
#include "engine/Texture.h"

namespace {

using media_test::LogCapture;
using media_test::TempDir;

// Keeps the last path component, since the folder a system font lives in differs between machines.
std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A real font copied into a temporary resource root as "fonts/game.ttf", in a fresh engine (no
// fallback font, scale factor 1).
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = media_test::freshEngineOn(assets.path());
        const std::string system = engine::Label::fontFileFor("DejaVu Sans");
        // The fixture needs a font from the system; if none is found, this stops the setup and the
        // test body does not run.
        ASSERT_FALSE(system.empty());
        std::filesystem::create_directories(assets.file("480/fonts"));
        std::filesystem::copy_file(system, assets.file("480/fonts/game.ttf"));
    }
    void TearDown() override { runtime_.reset(); }

    TempDir assets;
    std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(LabelTest, ContentSizeIsRenderedPixelsOverTheFactor) {
    auto small = engine::Label::create("Level 12", "fonts/game.ttf", 20.f);
    // The factor is read when a label renders, so `small` keeps its size from factor 1 and only
    // `large` is made at 1.5. A texture 90 pixels wide would then give a content width of 60.
    engine::Director::instance().setContentScaleFactor(1.5f);
    auto large = engine::Label::create("Level 12", "fonts/game.ttf", 20.f);

    ASSERT_NE(small->texture(), nullptr);
    ASSERT_NE(large->texture(), nullptr);
    EXPECT_GT(small->contentSize().width, 0.f);
    EXPECT_FLOAT_EQ(small->contentSize().width, static_cast<float>(small->texture()->pixelWidth()));
    EXPECT_FLOAT_EQ(large->contentSize().width, large->texture()->pixelWidth() / 1.5f);
    EXPECT_FLOAT_EQ(large->contentSize().height, large->texture()->pixelHeight() / 1.5f);
    // Rendered at 30 pixels, so more texels, while the design size stays about the same.
    EXPECT_GT(large->texture()->pixelHeight(), small->texture()->pixelHeight());
    // Both textures have whole-pixel heights, so dividing one by 1.5 cannot match the other
    // exactly; two units allow for that.
    EXPECT_NEAR(large->contentSize().height, small->contentSize().height, 2.f);
}

TEST_F(LabelTest, GlyphsAreWhiteAndTheNodeColourTintsThem) {
    auto label = engine::Label::create("W", "fonts/game.ttf", 24.f, engine::colors::yellow);
    ASSERT_NE(label->texture(), nullptr);
    const std::vector<uint8_t>& pixels = label->texture()->pixels();
    bool inked = false;
    // Four bytes per pixel with alpha last. Pixels with zero alpha are skipped, as their colour
    // does not show.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        if (pixels[i + 3] > 0) {
            inked = true;
            EXPECT_EQ(pixels[i], 255);
            EXPECT_EQ(pixels[i + 1], 255);
            EXPECT_EQ(pixels[i + 2], 255);
        }
    }
    // Without this, a texture with no visible glyph would pass, because the loop would have
    // checked nothing.
    EXPECT_TRUE(inked);

    engine::RenderQueue queue;
    label->draw(queue, {});
    ASSERT_EQ(queue.quads().size(), 1u);
    // The yellow arrives through the vertex colour, which is why a colour change needs no new
    // glyph pixels.
    EXPECT_EQ(queue.quads()[0].corners[0].color, (engine::Color4B{255, 255, 0, 255}));
}

TEST_F(LabelTest, SetStringRerendersIntoTheSameTexture) {
    auto label = engine::Label::create("1", "fonts/game.ttf", 20.f);
    // The pointer and revision are taken before the change: the same pointer shows the texture was
    // reused, and a higher revision shows its contents were replaced.
    engine::Texture* texture = label->texture();
    const uint32_t revision = texture->revision();
    const float narrow = label->contentSize().width;

    label->setString("10000");
    EXPECT_EQ(label->string(), "10000");
    EXPECT_EQ(label->texture(), texture);
    EXPECT_GT(texture->revision(), revision);
    EXPECT_GT(label->contentSize().width, narrow);

    label->setString("");
    EXPECT_EQ(label->contentSize(), engine::Size());
    engine::RenderQueue queue;
    // With nothing to show, the label must queue no quad at all, not one of zero size.
    label->draw(queue, {});
    EXPECT_TRUE(queue.quads().empty());
}

TEST_F(LabelTest, SystemFontNameResolvesThroughFontconfig) {
    const std::string file = fileName(engine::Label::fontFileFor("Arial Bold"));
    // Arial is seldom installed on Linux, so either substitute is accepted. Both are bold, which
    // shows that the style in the name was honoured.
    EXPECT_TRUE(file == "LiberationSans-Bold.ttf" || file == "DejaVuSans-Bold.ttf") << file;
    auto label = engine::Label::create("Arial", "Arial Bold", 18.f);
    EXPECT_GT(label->contentSize().width, 0.f);
}

TEST_F(LabelTest, MissingAssetFontGivesAnEmptyLabelAndOneLogLine) {
    LogCapture logs;
    auto label = engine::Label::create("Play", "fonts/missing.ttf", 20.f);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->contentSize(), engine::Size());
    // A second render with the same missing font must not log again; the count below covers both
    // attempts.
    label->setString("Again");
    EXPECT_EQ(label->contentSize(), engine::Size());
    EXPECT_EQ(logs.lines.size(), 1u);
}

// With a fontconfig that knows no fonts at all, a system name can only fall back.
class NoSystemFonts : public LabelTest {
protected:
    void SetUp() override {
        // Has to run first, since the base setup finds its font through the normal configuration.
        LabelTest::SetUp();
        // Takes a reference of its own on the current configuration, so it stays alive while
        // replaced and can be restored.
        saved_ = FcConfigReference(nullptr);
        empty_ = FcConfigCreate();
        ASSERT_TRUE(FcConfigSetCurrent(empty_));
    }
    void TearDown() override {
        // Restored before the references are dropped. The current configuration is shared by the
        // whole process, so later tests would otherwise find no fonts. The two destroy calls match
        // the reference and the create in SetUp.
        FcConfigSetCurrent(saved_);
        FcConfigDestroy(saved_);
        FcConfigDestroy(empty_);
        LabelTest::TearDown();
    }

private:
    FcConfig* saved_ = nullptr;
    FcConfig* empty_ = nullptr;
};

TEST_F(NoSystemFonts, UnknownSystemFontUsesTheFallbackWithOneLogLine) {
    // The fallback is an asset path, so it loads without fontconfig. It must be set before the
    // label is created.
    engine::Label::setFallbackFont("fonts/game.ttf");
    LogCapture logs;
    auto label = engine::Label::create("Score", "Arial Bold", 20.f);
    EXPECT_GT(label->contentSize().width, 0.f);
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST_F(NoSystemFonts, WithoutAFallbackTheLabelStaysEmpty) {
    // The fresh engine has no fallback, so a label with no usable font is still created, with zero
    // size.
    LogCapture logs;
    auto label = engine::Label::create("Score", "Arial Bold", 20.f);
    EXPECT_EQ(label->contentSize(), engine::Size());
    EXPECT_EQ(logs.lines.size(), 1u);
}

}  // namespace
