/*
 * Runs scale, flip, frame, sequence and repeat actions on nodes in a fresh scene and checks what
 * each drawn frame leaves behind. The first frame after runAction is time zero, so an action of n
 * steps needs n + 1 frames: half a second at 60 frames a second ends on frame 31. Most frame
 * counts below follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CoreStage.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using engine::Node;
using engine::ScaleBy;

namespace {

// Adds a strip texture and its frames to the stage. The frames point into strip_ without owning
// it, so a test that builds a second strip restarts the engine first, which drops the sprites
// using the old one.
class Actions : public CoreStage {
protected:
    // Each call shows a new scene, which owns the returned node.
    Node* placed() { return show()->addChild(std::make_unique<Node>()); }

    // A sprite over a strip of `count` frames, each 10 units wide, so the shown frame can be
    // read back from the texture rectangle.
    engine::Sprite* stripSprite(int count) {
        // 10 x 10 pixels of 4 bytes make 400 bytes for each frame.
        strip_ = std::make_unique<engine::Texture>(
            "strip", 10 * count, 10, std::vector<uint8_t>(static_cast<size_t>(400 * count), 255));
        // Frames are appended, so a second call in one test needs frames_ cleared first.
        for (int i = 0; i < count; ++i) {
            frames_.push_back({strip_.get(), {10.f * i, 0.f, 10.f, 10.f}});
        }
        return show()->addChild(engine::Sprite::createWithFrame(frames_[0]));
    }
    static int shownFrame(const engine::Sprite* sprite) {
        // Frame i starts at x = 10 * i, so a left edge of 20 means frame 2.
        return static_cast<int>(sprite->textureRect().minX() / 10.f);
    }

    std::unique_ptr<engine::Texture> strip_;
    std::vector<engine::SpriteFrame> frames_;
};

TEST_F(Actions, ActionEndsOnTheFrameItsDurationIsReached) {
    struct Case {
        float duration;
        float step;
        int lastFrame;  // frames after the starting one
    };
    // The last frame is the duration divided by the step, rounded up: 1 s at 0.3 s takes 4 frames,
    // since 3 reach only 0.9 s. The fourth passes the end, yet the scale must stop at exactly 3.
    const Case cases[] = {
        {1.f, 1.f / 60.f, 60}, {0.5f, 1.f / 60.f, 30}, {1.f, 0.3f, 4}, {2.f, 1.f / 30.f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.step);
        restart();
        Node* node = placed();
        node->runAction(ScaleBy::create(c.duration, 3.f, 3.f));
        director().drawFrame(c.step);  // the starting frame is time zero
        EXPECT_FLOAT_EQ(node->scaleX(), 1.f);
        frames(c.lastFrame - 1, c.step);
        EXPECT_EQ(node->runningActionCount(), 1u);
        EXPECT_LT(node->scaleX(), 3.f);
        frames(1, c.step);
        EXPECT_EQ(node->runningActionCount(), 0u);
        EXPECT_FLOAT_EQ(node->scaleX(), 3.f);
    }
}

TEST_F(Actions, ScaleByMultipliesTheScaleItFindsAndItsReverseUndoesIt) {
    Node* node = placed();
    node->setScale(2.f, 4.f);
    auto grow = ScaleBy::create(0.5f, 1.5f, 0.5f);
    // The reverse is made before grow is moved into the node, after which grow is empty.
    auto shrink = grow->reverse();
    node->runAction(std::move(grow));
    frames(16);  // starting frame + 15 frames = half way
    EXPECT_NEAR(node->scaleX(), 2.5f, 1e-4f);
    EXPECT_NEAR(node->scaleY(), 3.f, 1e-4f);
    frames(15);
    EXPECT_NEAR(node->scaleX(), 3.f, 1e-4f);
    EXPECT_NEAR(node->scaleY(), 2.f, 1e-4f);
    // The reverse multiplies by 1 / 1.5 and 1 / 0.5, which takes 3 and 2 back to 2 and 4.
    node->runAction(std::move(shrink));
    frames(31);
    EXPECT_NEAR(node->scaleX(), 2.f, 1e-4f);
    EXPECT_NEAR(node->scaleY(), 4.f, 1e-4f);
}

TEST_F(Actions, SequenceRunsEachActionFromWhereThePreviousLeftOff) {
    Node* node = placed();
    std::vector<std::unique_ptr<engine::FiniteTimeAction>> steps;
    auto pulse = ScaleBy::create(0.5f, 2.f, 2.f);
    steps.push_back(pulse->reverse());
    steps.push_back(std::move(pulse));
    steps.push_back(ScaleBy::create(0.25f, 3.f, 1.f));
    node->runAction(engine::Sequence::create(std::move(steps)));
    // The scale goes 1, 0.5, 1, 3. The steps last 30, 30 and 15 frames after the starting one, so
    // the sequence still runs after 75 frames and ends on the 76th.
    frames(31);
    EXPECT_NEAR(node->scaleX(), 0.5f, 1e-4f);
    frames(30);
    EXPECT_NEAR(node->scaleX(), 1.f, 1e-4f);
    frames(14);
    EXPECT_EQ(node->runningActionCount(), 1u);
    frames(1);
    EXPECT_NEAR(node->scaleX(), 3.f, 1e-4f);
    EXPECT_NEAR(node->scaleY(), 1.f, 1e-4f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(Actions, ReversedSequencePlaysBackwards) {
    Node* node = placed();
    std::vector<std::unique_ptr<engine::FiniteTimeAction>> steps;
    steps.push_back(ScaleBy::create(0.5f, 2.f, 2.f));
    steps.push_back(ScaleBy::create(0.5f, 3.f, 3.f));
    auto forth = engine::Sequence::create(std::move(steps));
    // Reversing turns both the order and the factors round: 2 then 3 becomes 1/3 then 1/2, so 6
    // goes to 2 and then to 1.
    auto back = forth->reverse();
    node->runAction(std::move(forth));
    frames(61);
    EXPECT_NEAR(node->scaleX(), 6.f, 1e-4f);
    node->runAction(std::move(back));
    frames(31);  // the last step, reversed, comes first
    EXPECT_NEAR(node->scaleX(), 2.f, 1e-4f);
    frames(30);
    EXPECT_NEAR(node->scaleX(), 1.f, 1e-4f);
}

TEST_F(Actions, AnimateShowsEachFrameForItsDelay) {
    struct Case {
        int count;
        float delay;
        float step;
        int stepsPerFrame;
    };
    const Case cases[] = {{3, 0.1f, 1.f / 60.f, 6},
                          {4, 1.f / 60.f, 1.f / 60.f, 1},
                          {5, 0.05f, 0.01f, 5},
                          {3, 0.7f, 0.1f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " frames of " << c.delay << " s");
        restart();
        frames_.clear();
        engine::Sprite* sprite = stripSprite(c.count);
        sprite->runAction(engine::Animate::create(frames_, c.delay));
        const int total = c.count * c.stepsPerFrame;
        // With 6 steps a frame and 3 frames, steps 0 to 5 show frame 0, 6 to 11 frame 1 and 12 to
        // 17 frame 2. Step 18 ends the action, and the minimum keeps the last frame expected
        // there.
        for (int step = 0; step <= total; ++step) {
            director().drawFrame(c.step);
            ASSERT_EQ(shownFrame(sprite), std::min(c.count - 1, step / c.stepsPerFrame)) << step;
            EXPECT_EQ(sprite->runningActionCount(), step < total ? 1u : 0u) << step;
        }
    }
}

TEST_F(Actions, RepeatForeverCarriesTheOvershootIntoTheNextCycle) {
    engine::Sprite* sprite = stripSprite(2);
    // Cycles of 0.1 s at 0.04 s frames: every cycle ends between frames, so dropping the
    // overshoot would drift the animation against the clock.
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(frames_, 0.05f)));
    const float step = 0.04f;
    for (int frame = 0; frame <= 40; ++frame) {
        director().drawFrame(step);
        // The tiny addition keeps a time on a cycle's edge, such as frame 5 at 0.2 s, from
        // rounding down into the previous cycle. Frame 4 shows the carry: 0.16 s is 0.06 s into
        // the second cycle, so picture 1 is due, while a cycle restarted from zero at frame 3
        // would be at 0.04 s and still show picture 0.
        const double inCycle = std::fmod(frame * 0.04 + 1e-9, 0.1);
        SCOPED_TRACE(frame);
        EXPECT_EQ(shownFrame(sprite), static_cast<int>(inCycle / 0.05 + 1e-6));
    }
    EXPECT_EQ(sprite->runningActionCount(), 1u);
}

TEST_F(Actions, RepeatedPulseReturnsToItsSizeEveryCycle) {
    Node* node = placed();
    std::vector<std::unique_ptr<engine::FiniteTimeAction>> steps;
    auto pulse = ScaleBy::create(0.5f, 1.2f, 1.2f);
    steps.push_back(pulse->reverse());
    steps.push_back(std::move(pulse));
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(std::move(steps))));
    // One starting frame and five cycles of 60; the next 30 frames play just the shrinking half,
    // down to 1 / 1.2.
    frames(1 + 60 * 5);
    EXPECT_NEAR(node->scaleX(), 1.f, 1e-4f);
    frames(30);
    EXPECT_NEAR(node->scaleX(), 1.f / 1.2f, 1e-4f);
}

TEST_F(Actions, FlipXActsAtOnceAndItsReverseUndoes) {
    engine::Sprite* sprite = stripSprite(1);
    auto flip = engine::FlipX::create(true);
    auto unflip = flip->reverse();
    sprite->runAction(std::move(flip));
    frames(1);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    sprite->runAction(std::move(unflip));
    frames(1);
    EXPECT_FALSE(sprite->isFlipX());
}

// Neither action has anything to act on here, but both must still finish and leave the node's
// list.
TEST_F(Actions, FrameActionsOnAPlainNodeChangeNothing) {
    Node* node = placed();
    node->runAction(engine::FlipX::create(true));
    node->runAction(engine::Animate::create({}, 0.1f));
    frames(2);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(Actions, PausedDirectorHoldsActionsWhereTheyAre) {
    Node* node = placed();
    node->runAction(ScaleBy::create(1.f, 2.f, 2.f));
    frames(31);
    // The action is half way when the pause begins. The 100 frames drawn while paused must not
    // count, so 30 more after resuming finish it.
    director().pause();
    frames(100);
    EXPECT_NEAR(node->scaleX(), 1.5f, 1e-4f);
    director().resume();
    frames(30);
    EXPECT_NEAR(node->scaleX(), 2.f, 1e-4f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

}  // namespace
