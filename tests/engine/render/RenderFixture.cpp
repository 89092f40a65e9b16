/*
 * Gives render tests a real GL surface and a runtime with its renderer, along with helpers to make
 * images, draw frames and check the resulting pixels. SetUp opens the surface first, then creates
 * a temporary asset directory, then starts the runtime on both. A test writes images, draws, and
 * reads the frame back through a saved PNG. Image rows count from the top while design coordinates
 * count from the bottom, and pixelAtDesign converts between them.
 */
#include "RenderFixture.h"

#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "support/TestVideo.h"

namespace {

// Takes over the surface and frees it whether or not saving worked, so callers must not use it
// again. A null surface gives false, and SDL_FreeSurface accepts null.
bool savePng(SDL_Surface* surface, const std::filesystem::path& path) {
    const bool ok = surface != nullptr && IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

Uint32 mapped(SDL_Surface* surface, engine::Color4B c) {
    return SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
}

}  // namespace

::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected,
                                     int tolerance) {
    // The largest difference among red, green and blue decides; alpha is not compared. For
    // example, (200, 40, 90) against (198, 43, 90) gives 3.
    const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b)});
    if (d <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
           << "), expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b)
           << ") within " << tolerance;
}

void RenderFixture::SetUp() {
    if (!startTestVideo()) {
        GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    }
    engine::GlSurface::Options surface;
    surface.pixels = {static_cast<float>(width_), static_cast<float>(height_)};
    if (!surface_.open(surface)) {
        GTEST_SKIP() << surface_.error();
    }

    // The process id and test name keep tests running side by side in separate processes out of
    // each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("velmora-render-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a directory left by an earlier run may still be here.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "480");

    engine::RuntimeOptions options;
    options.assetRoot = dir_.string();
    options.resourceDirectory = "480";
    options.renderer = true;
    options.frameSize = surface.pixels;
    runtime_ = std::make_unique<engine::Runtime>(std::move(options));
    renderer_ = runtime_->renderer();
    ASSERT_NE(renderer_, nullptr);
    engine::Director::instance().glView()->setDesignResolution({800.f, 480.f});
}

void RenderFixture::TearDown() {
    // The renderer belongs to the runtime, so renderer_ dangles from here until it is cleared. The
    // surface is not closed in this method, so the runtime goes while its context still exists.
    runtime_.reset();
    renderer_ = nullptr;
    // TearDown also runs after a skipped SetUp, in which case dir_ was not set.
    if (!dir_.empty()) {
        std::filesystem::remove_all(dir_);
    }
}

void RenderFixture::writeImage(const std::string& name, int w, int h, engine::Color4B color) {
    writeSplitImage(name, w, h, color, color);
}

void RenderFixture::writeSplitImage(const std::string& name, int w, int h, engine::Color4B top,
                                    engine::Color4B bottom) {
    // RGBA32 means the bytes lie as r, g, b, a in memory on any byte order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Rect upper{0, 0, w, h / 2};
    // An odd height gives the extra row to the bottom: with h = 5 the top gets 2 rows and the
    // bottom 3. With h = 1 the whole image takes the bottom colour.
    SDL_Rect lower{0, h / 2, w, h - h / 2};
    SDL_FillRect(surface, &upper, mapped(surface, top));
    SDL_FillRect(surface, &lower, mapped(surface, bottom));
    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(savePng(surface, dir_ / "480" / name)) << IMG_GetError();
}

void RenderFixture::drawFrame(float dt) {
    engine::Director::instance().drawFrame(dt);
}

engine::Color4B RenderFixture::Image::at(int x, int y) const {
    // Row 0 is the top. In an 800-wide image, (2, 1) starts at byte (800 + 2) * 4 = 3208. Both
    // coordinates must lie inside the image, as nothing here checks them.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

RenderFixture::Image RenderFixture::readBack() {
    const std::filesystem::path png = dir_ / "frame.png";
    Image image;
    // EXPECT is used because the fatal ASSERT macros cannot return from a function that gives back
    // a value.
    EXPECT_TRUE(renderer_->saveFrame(png.string()));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << "saved frame does not load: " << IMG_GetError();
        return image;
    }
    // The loaded PNG may have another pixel layout; converting it lets the rest count on four
    // bytes in r, g, b, a order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch can be larger than width * 4, while image.rgba
    // is tightly packed.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        const ptrdiff_t rowBytes = static_cast<ptrdiff_t>(rgba->w) * 4;
        std::copy(row, row + rowBytes, image.rgba.begin() + y * rowBytes);
    }
    SDL_FreeSurface(rgba);
    return image;
}

engine::Color4B RenderFixture::pixelAtDesign(const Image& image, engine::Vec2 design, float scale,
                                             engine::Vec2 viewportOrigin) {
    // floor picks the pixel that contains the point. With scale 2, origin (0, 40) and a 1080-high
    // image, design (10, 20) is x 20 and 80 from the bottom, so row 1080 - 1 - 80 = 999. A point
    // exactly on the image's top edge would give row -1, so sample inside it.
    const int x = static_cast<int>(std::floor(viewportOrigin.x + design.x * scale));
    const int fromBottom = static_cast<int>(std::floor(viewportOrigin.y + design.y * scale));
    return image.at(x, image.height - 1 - fromBottom);
}

bool RenderFixture::recreateContext() {
    // Only the surface's context is replaced; runtime_ and renderer_ remain the same objects.
    return surface_.recreateContext();
}
