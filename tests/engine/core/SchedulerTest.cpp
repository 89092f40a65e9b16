/*
 * Checks when the scheduler calls back: at intervals, on each frame, after the schedule is changed
 * from inside a callback, and around a pause. The tests put nodes into a scene shown by the
 * CoreStage fixture, move time on by drawing frames, then compare call counts, call order or frame
 * numbers. Time runs for a node only while it belongs to the shown scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreStage.h"

using engine::Node;

namespace {

class Scheduling : public CoreStage {
protected:
    // The scene owns the node; the returned pointer is only borrowed.
    Node* placed() { return show()->addChild(std::make_unique<Node>()); }
};

TEST_F(Scheduling, IntervalCallbackFiresOnTheFrameItsTimeIsReached) {
    struct Case {
        float interval;
        float step;
        int firstFrame;  // 1-based frame of the first call
    };
    const Case cases[] = {
        {1.f, 1.f / 60.f, 60},
        {0.5f, 1.f / 60.f, 30},
        {1.f, 1.f / 30.f, 30},
        {0.25f, 0.1f, 3},
        {1.f, 0.3f, 4},
        // Three float 0.1 steps add up to a hair under float 0.3: still the third frame.
        {0.3f, 0.1f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " s at " << c.step);
        // The cases share one test body, and each callback refers to locals of its own loop pass,
        // so the stage is restarted before the next case draws frames.
        restart();
        Node* node = placed();
        std::vector<int> callFrames;
        double received = 0.0;
        int frame = 0;
        node->schedule(
            "clock",
            [&](float dt) {
                callFrames.push_back(frame);
                received += dt;
            },
            c.interval);
        const int total = c.firstFrame * 10;
        // The callback reads frame by reference, so the loop has to count in the outer variable.
        for (frame = 1; frame <= total; ++frame) {
            director().drawFrame(c.step);
        }
        ASSERT_EQ(callFrames.size(), 10u);
        for (size_t i = 0; i < callFrames.size(); ++i) {
            // The overshoot is not carried over: 0.25 s in steps of 0.1 s fires on frames 3, 6, 9,
            // whereas keeping the extra 0.05 s would bring the second call on frame 5.
            EXPECT_EQ(callFrames[i], c.firstFrame * static_cast<int>(i + 1));
        }
        // Each call is handed the time since the one before, so nothing is lost or counted twice.
        EXPECT_NEAR(received, static_cast<double>(c.step) * total, 1e-4);
    }
}

TEST_F(Scheduling, PerFrameCallbackGetsEachFrameTime) {
    Node* node = placed();
    std::vector<float> seen;
    node->scheduleUpdate([&](float dt) { seen.push_back(dt); });
    director().drawFrame(0.01f);
    director().drawFrame(0.02f);
    EXPECT_EQ(seen, (std::vector<float>{0.01f, 0.02f}));
}

TEST_F(Scheduling, OnlyTargetsInTheShownSceneAreCalled) {
    engine::Scene* scene = show();
    Node loose;
    int looseCalls = 0, hiddenCalls = 0;
    loose.scheduleUpdate([&](float) { ++looseCalls; });
    // Invisible nodes still run: visibility is about drawing, not time.
    Node* hidden = scene->addChild(std::make_unique<Node>());
    hidden->setVisible(false);
    hidden->scheduleUpdate([&](float) { ++hiddenCalls; });
    frames(3);
    EXPECT_EQ(looseCalls, 0);
    EXPECT_EQ(hiddenCalls, 3);
}

TEST_F(Scheduling, IntervalTimeDoesNotRunWhileTheTargetIsAway) {
    engine::Scene* scene = show();
    auto owned = std::make_unique<Node>();
    // Taken before the move below, which leaves owned empty.
    Node* node = owned.get();
    int calls = 0;
    node->schedule(
        "clock", [&](float) { ++calls; }, 1.f);
    frames(120);  // not in the scene yet
    scene->addChild(std::move(owned));
    // The 120 frames spent outside the scene must not count, so 59 frames inside it are still one
    // short of the interval.
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Scheduling, CallbacksChangingTheScheduleDuringAnUpdateAreSafe) {
    Node* node = placed();
    std::vector<std::string> log;
    node->schedule(
        "once",
        [&](float) {
            log.push_back("once");
            node->unschedule("once");
        },
        0.f);
    // Registered before "victim", so it runs first and can remove it before its turn in the same
    // frame.
    node->schedule(
        "spawner",
        [&](float) {
            log.push_back("spawner");
            node->unschedule("victim");
            node->schedule(
                "late", [&](float) { log.push_back("late"); }, 0.f);
            node->unschedule("spawner");
        },
        0.f);
    node->schedule(
        "victim", [&](float) { log.push_back("victim"); }, 0.f);

    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "spawner"}));  // "late" starts next frame
    // An interval of 0 fires on each frame, so two frames give two "late" calls, while the entries
    // that removed themselves stay silent.
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "spawner", "late", "late"}));
}

TEST_F(Scheduling, SchedulingAKeyAgainReplacesIt) {
    Node* node = placed();
    int first = 0, second = 0;
    node->schedule(
        "tick", [&](float) { ++first; }, 0.f);
    node->schedule(
        "tick", [&](float) { ++second; }, 0.f);
    frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(Scheduling, GatheredIntervalTimeCanBeTakenAndPutBack) {
    Node* node = placed();
    int calls = 0;
    node->schedule(
        "clock", [&](float) { ++calls; }, 1.f);
    const float step = 1.f / 60.f;
    for (int i = 0; i < 45; ++i) {
        director().drawFrame(step);
    }
    const double taken = director().scheduler().elapsed(node, "clock");
    EXPECT_NEAR(taken, 45.0 * step, 1e-6);
    // A key that was never scheduled reads as zero time.
    EXPECT_EQ(director().scheduler().elapsed(node, "other"), 0.0);
    // 45 + 30 = 75 frames: one call at frame 60, then 15 frames gathered towards the next.
    for (int i = 0; i < 30; ++i) {
        director().drawFrame(step);
    }
    ASSERT_EQ(calls, 1);
    // Back to 45 frames' worth: the next call comes 15 frames on, not 45.
    director().scheduler().setElapsed(node, "clock", taken);
    // 45 + 14 = 59 frames' worth, one short of the interval.
    for (int i = 0; i < 14; ++i) {
        director().drawFrame(step);
    }
    EXPECT_EQ(calls, 1);
    director().drawFrame(step);
    EXPECT_EQ(calls, 2);
}

TEST_F(Scheduling, PausedDirectorStopsCallbacksButKeepsDrawing) {
    engine::Scene* scene = show();
    Node* swatch = scene->addChild(std::make_unique<Swatch>());
    int calls = 0;
    swatch->scheduleUpdate([&](float) { ++calls; });
    director().pause();
    frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director().lastFrame().quads().size(), 1u);
    // Frames drawn during the pause are counted too.
    EXPECT_EQ(director().frameCount(), 3u);
    director().resume();
    frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
