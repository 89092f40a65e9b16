// What the renderer leaves out of a frame must not show: real levels of the generated pack at
// phone and tablet shapes, by day and by night, drawn plainly (every quad sent and blended, each
// image its own texture, the surface cleared) and with each saving, read back and compared.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "gameplay/DrivingInput.h"
#include "gameplay/LevelFace.h"
#include "services/clsMain.h"
#include "shell/DrawnGame.h"

namespace {

struct Shape {
    int width, height;
};

struct Side {
    const char* name;
    engine::Renderer::Savings savings;
    // Sampling an image from an atlas page, or a core cut out of a bigger quad, interpolates its
    // texture coordinates from other corners: where the rasteriser's rounding of a linear
    // sample's weights flips between two very different texels, a few pixels in ten thousand
    // out a unit or two away. A bleed from a neighbour on the page would be far more and far off.
    int tolerance;
};

const Side kSides[] = {
    {"cull", {true, false, false, false, false, false}, 0},
    {"opaque", {false, true, false, false, false, false}, 0},
    {"clear", {false, false, true, false, false, false}, 0},
    {"atlas", {false, false, false, true, false, false}, 2},
    {"margins", {false, false, false, false, true, false}, 2},
    {"shaders", {false, false, false, false, false, true}, 0},
    {"all", {}, 2},
};

struct Difference {
    long pixels = 0;
    int largest = 0;
};

Difference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference d;
    for (size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
        }
        d.pixels += worst > 0 ? 1 : 0;
        d.largest = std::max(d.largest, worst);
    }
    return d;
}

class DrawSavings : public ::testing::TestWithParam<Shape>, protected DrawnGame {
protected:
    void SetUp() override {
        StartDrawnGame(GetParam().width, GetParam().height, "velmora-savings");
    }

    void TearDown() override { StopDrawnGame(); }

    std::vector<uint8_t> draw(const engine::Renderer::Savings& savings) {
        const Shape shape = GetParam();
        runtime_->engine().renderer()->setSavings(savings);
        engine::Director::instance().redrawFrame();
        std::vector<uint8_t> pixels(static_cast<size_t>(shape.width) * shape.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, shape.width, shape.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

// Levels with their opening over and the car on its way, a bend begun: map, lots, props, car,
// the night's light, HUD and controls all on screen.
TEST_P(DrawSavings, EverySavingDrawsThePlainFrame) {
    const struct {
        int world, level;
        const char* driveIn;
    } plays[] = {{1, 4, "day"}, {1, 4, "night"}, {2, 17, "day"}, {3, 19, "night"}};
    const engine::Renderer::Savings plain{false, false, false, false, false, false};
    for (const auto& play : plays) {
        const std::string name =
            std::to_string(play.world) + "-" + std::to_string(play.level) + " " + play.driveIn;
        SCOPED_TRACE(name);
        clsMain::SetCurrentWorld(play.world);
        clsMain::SetCurrentLevel(play.level);
        clsMain::SetCurrentDriveIn(play.driveIn);
        engine::Director& director = engine::Director::instance();
        director.runWithScene(LevelFace::Scene());
        director.stepFrame(kStep);
        const std::optional<LevelFace> level = LevelFace::Running();
        ASSERT_TRUE(level);
        for (int i = 0; i < 900 && !clsMain::GetIsStartedGame(); ++i) {
            director.stepFrame(kStep);
        }
        level->keys().Set(DrivingInput::Control::Forward, true);
        level->keys().Set(DrivingInput::Control::Left, true);
        for (int i = 0; i < 40; ++i) {
            director.stepFrame(kStep);
        }
        const std::vector<uint8_t> expected = draw(plain);
        for (const Side& side : kSides) {
            const Difference d = compare(draw(side.savings), expected);
            const long all = static_cast<long>(expected.size() / 4);
            EXPECT_LE(d.largest, side.tolerance)
                << side.name << ": " << d.pixels << " pixels differ, by up to " << d.largest;
            EXPECT_LE(d.pixels * 1000, all)
                << side.name << ": " << d.pixels << " pixels differ, by up to " << d.largest;
        }
        EXPECT_FALSE(runtime_->engine().renderer()->lastFrameFigures().cleared)
            << "the ground covers the screen";
        director.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DrawSavings,
                         ::testing::Values(Shape{800, 480}, Shape{2400, 1080}, Shape{2048, 1536}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

}  // namespace
