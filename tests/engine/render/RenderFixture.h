#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/GlSurface.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"

// A hidden offscreen window with a GLES2 context, a fresh engine runtime drawing into it, and a
// temporary asset folder for the small solid-colour images a test writes. Frames are read
// back through Renderer::saveFrame, so every probe also checks the PNG path.
class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(int width = 800, int height = 480) : width_(width), height_(height) {}
    void SetUp() override;
    void TearDown() override;

    // Writes <assets>/480/<name>: a solid image, or one whose top half is `top`.
    void writeImage(const std::string& name, int w, int h, engine::Color4B color);
    void writeSplitImage(const std::string& name, int w, int h, engine::Color4B top,
                         engine::Color4B bottom);

    void drawFrame(float dt = 0.f);
    // The last frame as saved to a PNG, RGBA rows top to bottom.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        engine::Color4B at(int x, int y) const;
        bool operator==(const Image&) const = default;
    };
    Image readBack();
    // The pixel a design point lands on (for probes; the design space fills the surface).
    static engine::Color4B pixelAtDesign(const Image& image, engine::Vec2 design, float scale,
                                         engine::Vec2 viewportOrigin);
    bool recreateContext();

    int width_;
    int height_;
    engine::GlSurface surface_;
    // Made after the surface and gone before it: its textures live in the surface's context.
    std::unique_ptr<engine::Runtime> runtime_;
    engine::Renderer* renderer_ = nullptr;
    std::filesystem::path dir_;
};

::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected,
                                     int tolerance);
