#include "RenderFixture.h"

#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace {

void requestGles2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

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
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    requestGles2();
    // Video and one GL window stay up for the whole run: unloading the GL driver between tests
    // would drop its own start-up allocations, which the sanitizer then reports as leaks.
    static const bool videoReady =
        SDL_Init(SDL_INIT_VIDEO) == 0 &&
        SDL_CreateWindow("anchor", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!videoReady) {
        GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    }
    window_ = SDL_CreateWindow("render test", 0, 0, width_, height_,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ != nullptr) {
        context_ = SDL_GL_CreateContext(window_);
    }
    if (context_ == nullptr) {
        GTEST_SKIP() << "no GLES2 context: " << SDL_GetError();
    }
    SDL_GL_MakeCurrent(window_, context_);

    dir_ = std::filesystem::temp_directory_path() /
           ("velmora-render-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "480");
    engine::FileUtils::instance().setAssetRoot(dir_.string());
    engine::FileUtils::instance().setResourceDirectory("480");

    engine::GLView& view = engine::GLView::shared();
    view.setFrameSize({static_cast<float>(width_), static_cast<float>(height_)});
    view.setDesignResolution({800.f, 480.f});
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setGLView(&view);
    director.setContentScaleFactor(1.f);
    renderer_ = std::make_unique<engine::Renderer>();
    ASSERT_TRUE(renderer_->init());
    director.setRenderer(renderer_.get());
}

void RenderFixture::TearDown() {
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    director.setRenderer(nullptr);
    renderer_.reset();
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (!dir_.empty()) {
        std::filesystem::remove_all(dir_);
    }
}

void RenderFixture::writeImage(const std::string& name, int w, int h, engine::Color4B color) {
    writeSplitImage(name, w, h, color, color);
}

void RenderFixture::writeSplitImage(const std::string& name, int w, int h, engine::Color4B top,
                                    engine::Color4B bottom) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Rect upper{0, 0, w, h / 2};
    SDL_Rect lower{0, h / 2, w, h - h / 2};
    SDL_FillRect(surface, &upper, mapped(surface, top));
    SDL_FillRect(surface, &lower, mapped(surface, bottom));
    ASSERT_TRUE(savePng(surface, dir_ / "480" / name)) << IMG_GetError();
}

void RenderFixture::drawFrame(float dt) {
    engine::Director::instance().drawFrame(dt);
}

engine::Color4B RenderFixture::Image::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

RenderFixture::Image RenderFixture::readBack() {
    const std::filesystem::path png = dir_ / "frame.png";
    Image image;
    EXPECT_TRUE(renderer_->saveFrame(png.string()));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << "saved frame does not load: " << IMG_GetError();
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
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
    const int x = static_cast<int>(std::floor(viewportOrigin.x + design.x * scale));
    const int fromBottom = static_cast<int>(std::floor(viewportOrigin.y + design.y * scale));
    return image.at(x, image.height - 1 - fromBottom);
}

bool RenderFixture::recreateContext() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    requestGles2();
    context_ = SDL_GL_CreateContext(window_);
    return context_ != nullptr && SDL_GL_MakeCurrent(window_, context_) == 0;
}
