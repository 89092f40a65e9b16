/*
 * Checks two things about the render queue: how many texture runs a sequence of quads forms, and
 * which corners and colour a plain rectangle gets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/RenderQueue.h"
#include "engine/Texture.h"

namespace {

TEST(RenderQueue, TextureRunsCountTheDrawCallsAFrameNeeds) {
    struct Case {
        const char* name;
        std::vector<int> textures;  // 0 = plain colour
        // A run is a stretch of neighbouring quads with the same texture: 1, 1, 2, 2, 2, 1 makes
        // 3, because going back to 1 starts a new run.
        size_t runs;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"one texture", {1, 1, 1}, 1},
        {"alternating", {1, 2, 1, 2}, 4},
        {"grouped", {1, 1, 2, 2, 2, 1}, 3},
        {"colours between", {0, 1, 0, 0}, 3},
    };
    const engine::Texture one("one", 1, 1, std::vector<uint8_t>(4, 255));
    const engine::Texture two("two", 1, 1, std::vector<uint8_t>(4, 255));
    // Index 0 gives a null texture, and such quads form runs too: 0, 1, 0, 0 makes 3.
    const engine::Texture* byNumber[] = {nullptr, &one, &two};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RenderQueue queue;
        for (int t : c.textures) {
            queue.push(engine::Quad{byNumber[t], {}});
        }
        EXPECT_EQ(queue.textureRuns(), c.runs);
    }
}

TEST(RenderQueue, ColourRectGoesCounterClockwiseFromBottomLeft) {
    engine::RenderQueue queue;
    // Origin 10, 20 and size 30 by 40 put the opposite corner at 40, 60.
    queue.pushColor({10.f, 20.f, 30.f, 40.f}, engine::Color4B{1, 2, 3, 4});
    ASSERT_EQ(queue.quads().size(), 1u);
    const engine::Quad& quad = queue.quads()[0];
    EXPECT_EQ(quad.texture, nullptr);
    const float expected[4][2] = {{10.f, 20.f}, {40.f, 20.f}, {40.f, 60.f}, {10.f, 60.f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.corners[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(quad.corners[i].y, expected[i][1]);
        EXPECT_EQ(quad.corners[i].color, (engine::Color4B{1, 2, 3, 4}));
    }
    queue.clear();
    EXPECT_TRUE(queue.quads().empty());
}

}  // namespace
