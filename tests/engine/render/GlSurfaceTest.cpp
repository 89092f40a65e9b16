#include "engine/GlSurface.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "support/TestVideo.h"

namespace {

class GlSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!startTestVideo()) {
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        }
    }

    // Clears the surface to `rgb`, waits for GL and reads the bottom-left pixel back.
    static std::array<uint8_t, 4> clearAndRead(std::array<uint8_t, 3> rgb) {
        glClearColor(rgb[0] / 255.f, rgb[1] / 255.f, rgb[2] / 255.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        engine::GlSurface::finish();
        std::array<uint8_t, 4> pixel{};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
};

// Phone shapes from 4:3 to 21:9: the context is ES 2 or later, current, and draws at the size
// the window was asked for.
TEST_F(GlSurfaceTest, OpensAnEs2ContextAtEachScreenShape) {
    const engine::Size shapes[] = {
        {800, 480}, {640, 480}, {1440, 1080}, {2400, 1080}, {3440, 1440}};
    for (const engine::Size pixels : shapes) {
        SCOPED_TRACE(std::to_string(int(pixels.width)) + "x" + std::to_string(int(pixels.height)));
        engine::GlSurface surface;
        engine::GlSurface::Options options;
        options.pixels = pixels;
        ASSERT_TRUE(surface.open(options)) << surface.error();
        EXPECT_TRUE(surface.isOpen());
        EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
        EXPECT_EQ(surface.drawableSize(), pixels);
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(std::string(version).rfind("OpenGL ES ", 0), 0u) << version;
        EXPECT_EQ(clearAndRead({200, 40, 90}), (std::array<uint8_t, 4>{200, 40, 90, 255}));
    }
}

// A lost context is replaced on the same window: the fresh one is current and draws.
TEST_F(GlSurfaceTest, RecreatedContextIsCurrentAndDraws) {
    engine::GlSurface surface;
    ASSERT_TRUE(surface.open({})) << surface.error();
    const SDL_Window* window = surface.window();
    ASSERT_TRUE(surface.recreateContext()) << surface.error();
    EXPECT_EQ(surface.window(), window);
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(clearAndRead({10, 220, 30}), (std::array<uint8_t, 4>{10, 220, 30, 255}));
}

// The context goes before its window and is no longer current: nothing draws into a window
// that is gone.
TEST_F(GlSurfaceTest, ClosingLeavesNoContextCurrent) {
    {
        engine::GlSurface surface;
        ASSERT_TRUE(surface.open({})) << surface.error();
        ASSERT_NE(SDL_GL_GetCurrentContext(), nullptr);
    }
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), nullptr);
}

}  // namespace
