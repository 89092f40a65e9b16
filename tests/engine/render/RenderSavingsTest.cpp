// What the renderer leaves out: quads off the surface, blending of opaque images, the clear
// under a covering background, separate textures of a scene's images, the flat margin of a big
// picture. Each case draws its frame plainly and with the savings and compares the pixels.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/RenderQueue.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureAtlas.h"
#include "engine/TextureCache.h"
#include "support/Colours.h"

using engine::Color4B;
using engine::Vec2;

namespace {

using test_colours::kBlue;
using test_colours::kRed;
using test_colours::kWhite;

const engine::Renderer::Savings kPlain{false, false, false, false, false, false};

// Pixels whose colour changes from texel to texel, so any sample from a wrong place shows.
std::vector<uint8_t> ramp(int w, int h, uint8_t alpha, int seed) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>(y * w + x) * 4];
            p[0] = static_cast<uint8_t>(seed + x * 37);
            p[1] = static_cast<uint8_t>(seed * 3 + y * 53);
            p[2] = static_cast<uint8_t>((x + y) * 29);
            p[3] = alpha;
        }
    }
    return rgba;
}

engine::Quad quadAt(const engine::Texture* texture, float x, float y, float w, float h,
                    Color4B shade = kWhite) {
    return {texture,
            {{x, y, 0, 1, shade},
             {x + w, y, 1, 1, shade},
             {x + w, y + h, 1, 0, shade},
             {x, y + h, 0, 0, shade}}};
}

class SavingsTest : public RenderFixture {
protected:
    // Channels of two frames apart by more than `tolerance`.
    static int pixelsApart(const Image& a, const Image& b, int tolerance) {
        int apart = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) {
            apart += std::abs(a.rgba[i] - b.rgba[i]) > tolerance ? 1 : 0;
        }
        return apart;
    }

    RenderFixture::Image drawWith(const engine::Renderer::Savings& savings) {
        renderer_->setSavings(savings);
        renderer_->draw(queue_, *engine::Director::instance().glView());
        return readBack();
    }
    engine::RenderQueue queue_;
};

TEST_F(SavingsTest, QuadsOffTheSurfaceAreNotSentAndNothingShows) {
    const engine::Texture image("image", 8, 8, ramp(8, 8, 255, 1));
    queue_.push(quadAt(&image, 100, 100, 50, 50));
    queue_.push(quadAt(&image, -80, 100, 79.5f, 50));    // ends half a unit short of the left
    queue_.push(quadAt(&image, 810, -300, 50, 50));      // beyond the right and the bottom
    queue_.push(quadAt(&image, 780, 470, 60, 60));       // over the top-right corner
    engine::Quad turned = quadAt(&image, 0, 0, 40, 40);  // turned by 45 degrees off the left
    for (engine::QuadVertex& v : turned.corners) {
        const float x = v.x - 20.f, y = v.y - 20.f;
        v.x = -40.f + (x - y) * std::sqrt(0.5f);
        v.y = 240.f + (x + y) * std::sqrt(0.5f);
    }
    queue_.push(turned);
    const Image plain = drawWith(kPlain);
    EXPECT_EQ(renderer_->lastFrameFigures().quadsSent, 5u);
    engine::Renderer::Savings cull = kPlain;
    cull.cullOffscreen = true;
    EXPECT_TRUE(drawWith(cull) == plain);
    EXPECT_EQ(renderer_->lastFrameFigures().quadsSent, 2u);
}

// Opaque, untinted and at full opacity: drawn unblended, the same pixels. The clear goes only
// when unblended quads hold every pixel of the surface.
TEST_F(SavingsTest, OpaqueQuadsGoUnblendedAndACoveredSurfaceIsNotCleared) {
    const engine::Texture ground("ground", 16, 16, ramp(16, 16, 255, 2));
    const engine::Texture glass("glass", 16, 16, ramp(16, 16, 128, 3));
    const struct {
        const char* what;
        std::vector<engine::Quad> quads;
        bool cleared;
    } cases[] = {
        {"two halves meeting",
         {quadAt(&ground, 0, 0, 400, 480), quadAt(&ground, 400, 0, 400, 480)},
         false},
        {"a one-pixel gap",
         {quadAt(&ground, 0, 0, 400, 480), quadAt(&ground, 401, 0, 399, 480)},
         true},
        {"see-through on top of cover",
         {quadAt(&ground, -10, -10, 820, 500), quadAt(&glass, 100, 100, 300, 200)},
         false},
        {"see-through cover", {quadAt(&glass, 0, 0, 800, 480)}, true},
        {"opaque image at half opacity",
         {quadAt(&ground, 0, 0, 800, 480, Color4B{255, 255, 255, 128})},
         true},
        {"plain colour cover", {quadAt(nullptr, 0, 0, 800, 480, kBlue)}, false},
    };
    engine::Renderer::Savings opaque = kPlain;
    opaque.opaqueUnblended = true;
    opaque.clearOnlyUncovered = true;
    for (const auto& c : cases) {
        queue_.clear();
        for (const engine::Quad& q : c.quads) {
            queue_.push(q);
        }
        drawWith(kPlain);  // leaves a frame behind that an unneeded clear would have to hide
        const Image plain = drawWith(kPlain);
        const Image saving = drawWith(opaque);
        EXPECT_TRUE(saving == plain) << c.what;
        EXPECT_EQ(renderer_->lastFrameFigures().cleared, c.cleared) << c.what;
    }
}

// A scene's images on one page: one call where there were three, and no sample at an image's
// edge reads its neighbour on the page. The images are enlarged and turned, so every pixel
// samples between texels, and their colours jump from texel to texel and image to image.
TEST_F(SavingsTest, ImagesOnAPageDrawInOneCallWithoutBleeding) {
    const engine::Color4B colours[] = {kRed, kBlue, {0, 255, 0, 255}};
    const char* names[] = {"left.png", "middle.png", "right.png"};
    auto scene = std::make_unique<engine::Scene>();
    auto* layer = scene->addChild(std::make_unique<engine::Layer>());
    for (int i = 0; i < 3; ++i) {
        writeSplitImage(names[i], 6, 5, colours[i], colours[(i + 1) % 3]);
        engine::Sprite* sprite = layer->addChild(engine::Sprite::create(names[i]));
        sprite->setPosition(150.f + 250.f * static_cast<float>(i), 240.f);
        sprite->setScale(23.7f);
        sprite->setRotation(17.f + 31.f * static_cast<float>(i));
    }
    engine::Director& director = engine::Director::instance();
    director.runWithScene(std::move(scene));
    renderer_->setSavings(kPlain);
    drawFrame();
    EXPECT_EQ(renderer_->lastDrawCalls(), 3);
    const Image plain = readBack();
    engine::Renderer::Savings atlas = kPlain;
    atlas.atlas = true;
    renderer_->setSavings(atlas);
    drawFrame();
    EXPECT_EQ(renderer_->lastDrawCalls(), 1);
    ASSERT_EQ(director.runningScene()->atlas().imageCount(), 3u);
    EXPECT_EQ(pixelsApart(readBack(), plain, 1), 0);
}

// Only the cache's images of visible sprites go on the page; an image whose pixels change
// afterwards is drawn from its own texture again; the page goes from the driver with its scene.
TEST_F(SavingsTest, ThePageHoldsShownCacheImagesAndGoesWithItsScene) {
    writeImage("shown.png", 8, 8, kRed);
    writeImage("hidden.png", 8, 8, kBlue);
    auto scene = std::make_unique<engine::Scene>();
    auto* layer = scene->addChild(std::make_unique<engine::Layer>());
    engine::Sprite* shown = layer->addChild(engine::Sprite::create("shown.png"));
    shown->setPosition(100.f, 100.f);
    layer->addChild(engine::Sprite::create("hidden.png"))->setVisible(false);
    engine::Texture own("own", 4, 4, ramp(4, 4, 255, 4));
    layer->addChild(engine::Sprite::createWithTexture(&own))->setPosition(300.f, 100.f);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(std::move(scene));
    drawFrame();
    const engine::TextureAtlas& atlas = director.runningScene()->atlas();
    engine::TextureCache& cache = engine::Director::instance().textures();
    ASSERT_NE(atlas.find(cache.find("shown.png")), nullptr);
    EXPECT_EQ(atlas.find(cache.find("hidden.png")), nullptr);
    EXPECT_EQ(atlas.find(&own), nullptr);
    const GLuint page = atlas.find(cache.find("shown.png"))->page->glName();
    EXPECT_EQ(glIsTexture(page), GL_TRUE);

    cache.find("shown.png")->replacePixels(8, 8, std::vector<uint8_t>(size_t{8} * 8 * 4, 255));
    EXPECT_EQ(atlas.find(cache.find("shown.png")), nullptr);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAtDesign(readBack(), {100, 100}, 1.f, {0, 0}), kWhite, 0));

    director.replaceScene(std::make_unique<engine::Scene>());
    drawFrame();
    drawFrame();
    EXPECT_EQ(glIsTexture(page), GL_FALSE);
    director.reset();
    own.dropGlName();
}

// A big picture that is one colour round a small core, as the night's light is: the margin is
// drawn as plain colour and only the core samples the texture, with the same pixels, turned
// and tinted alike; a tint the plain colour cannot carry exactly keeps the whole texture.
TEST_F(SavingsTest, AFlatMarginIsDrawnAsPlainColourRoundTheCore) {
    constexpr int kSide = 600;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>(y * kSide + x) * 4];
            const float d = std::hypot(static_cast<float>(x - 350), static_cast<float>(y - 280));
            p[0] = 4;
            p[1] = 6;
            p[2] = 20;
            p[3] =
                static_cast<uint8_t>(std::lround(255.f * std::clamp((d - 30.f) / 60.f, 0.f, 1.f)));
        }
    }
    const engine::Texture light("light", kSide, kSide, std::move(rgba));
    ASSERT_TRUE(light.marginWorthLeavingOut());
    const struct {
        const char* what;
        Color4B shade;
        int calls;
    } cases[] = {
        // the grass, the core, the margin's cells
        {"untinted, mostly opaque", {255, 255, 255, 230}, 3},
        {"a tint that stays exact", {255, 0, 255, 255}, 3},
        {"a tint that does not", {200, 200, 200, 230}, 2},
    };
    engine::Renderer::Savings margins = kPlain;
    margins.flatMargins = true;
    margins.lightShaders = true;
    for (const auto& c : cases) {
        engine::Quad quad = quadAt(&light, 0, 0, 1200, 1200, c.shade);
        for (engine::QuadVertex& v : quad.corners) {
            const float x = v.x - 700.f, y = v.y - 600.f;
            v.x = 400.f + (x * 0.8f - y * 0.6f);
            v.y = 240.f + (x * 0.6f + y * 0.8f);
        }
        queue_.clear();
        queue_.push(quadAt(nullptr, 0, 0, 800, 480, {90, 160, 60, 255}));
        queue_.push(quad);
        const Image plain = drawWith(kPlain);
        const Image saving = drawWith(margins);
        EXPECT_EQ(renderer_->lastDrawCalls(), c.calls) << c.what;
        EXPECT_EQ(pixelsApart(saving, plain, 1), 0) << c.what;
    }
}

}  // namespace
