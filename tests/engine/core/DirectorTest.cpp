/*
 * Checks how the director switches scenes, fades between them, delivers input and separates
 * stepping from drawing. Each scene holds a Probe that counts updates and input, and a Swatch
 * whose red channel carries the scene's mark, so the last frame's quads tell which scene was
 * drawn. Quads with no red are taken for the fade's black overlay. Scenes are moved into the
 * director while the tests keep raw probe pointers, which may be read only until their scene is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CoreStage.h"
#include "engine/GLView.h"
#include "engine/Layer.h"

using engine::Scene;

namespace {

// A scene with one full-screen layer that counts its frames and the input it gets, and draws
// one quad tagged with `mark`.
class Probe : public engine::Layer {
public:
    int frames = 0;
    int touches = 0;
    int backKeys = 0;
    // Null when nobody watches; otherwise the flag must outlive the probe, whose destructor writes
    // to it.
    bool* destroyed = nullptr;

    ~Probe() override {
        if (destroyed) {
            *destroyed = true;
        }
    }
    // Began and ended share one counter, so a full tap adds 2.
    void onTouchesBegan(const engine::TouchList&) override { ++touches; }
    void onTouchesEnded(const engine::TouchList&) override { ++touches; }
    void onBackKey() override { ++backKeys; }
};

struct Probed {
    std::unique_ptr<Scene> scene;
    // Owned by the scene; it stays valid when the scene pointer is moved on.
    Probe* probe;
};

// The mark must lie between 1 and 255: it is stored in one colour byte, and 0 would read as the
// overlay.
Probed probedScene(int mark, bool* destroyed) {
    auto scene = std::make_unique<Scene>();
    Probe* probe = scene->addChild(std::make_unique<Probe>());
    probe->destroyed = destroyed;
    probe->setTouchEnabled(true);
    probe->setBackKeyEnabled(true);
    probe->scheduleUpdate([probe](float) { ++probe->frames; });
    probe->addChild(std::make_unique<Swatch>(), 0, mark);
    return {std::move(scene), probe};
}

class Directing : public CoreStage {
protected:
    // Only queues the input; the probes see it when a later frame runs.
    void tapAndBack() {
        director().input().touchBegan(1, {400.f, 240.f});
        director().input().touchEnded(1, {400.f, 240.f});
        director().input().backKey();
    }
    // The marks of the scene quads of the last frame, and the alpha of its black overlay
    // (-1 when there is none).
    std::vector<int> drawnMarks() const {
        std::vector<int> marks;
        for (const engine::Quad& q : director().lastFrame().quads()) {
            if (q.corners[0].color.r != 0) {
                marks.push_back(q.corners[0].color.r);
            }
        }
        return marks;
    }
    int overlayAlpha() const {
        for (const engine::Quad& q : director().lastFrame().quads()) {
            if (q.corners[0].color.r == 0) {
                return q.corners[0].color.a;
            }
        }
        return -1;
    }
};

TEST_F(Directing, ReplaceSwitchesAtTheNextFrameAndDestroysTheOldScene) {
    bool oldGone = false, newGone = false;
    Probed first = probedScene(1, &oldGone);
    Probed second = probedScene(2, &newGone);
    Scene* oldScene = first.scene.get();
    Probe* oldProbe = first.probe;
    director().runWithScene(std::move(first.scene));
    // The old scene's own callback asks for the switch; the rest of its frame still runs.
    auto pending = std::make_shared<std::unique_ptr<Scene>>(std::move(second.scene));
    // The callback has to be copyable and a captured unique_ptr is not, so the scene travels
    // inside a shared_ptr.
    oldProbe->schedule(
        "leave",
        [pending](float) { engine::Director::instance().replaceScene(std::move(*pending)); }, 0.f);
    // The switch is asked for during this frame, but the old scene stays the running one and still
    // gets its update.
    frames(1);
    EXPECT_EQ(director().runningScene(), oldScene);
    EXPECT_EQ(oldProbe->frames, 1);
    EXPECT_FALSE(oldGone);
    frames(1);
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(second.probe->frames, 1);
    EXPECT_EQ(drawnMarks(), std::vector<int>{2});
    EXPECT_FALSE(newGone);
}

TEST_F(Directing, FadeRunsBothScenesBlocksInputAndDestroysTheOldSceneAtTheEnd) {
    bool oldGone = false, newGone = false;
    Probed first = probedScene(1, &oldGone);
    Probed second = probedScene(2, &newGone);
    Probe* oldProbe = first.probe;
    Probe* newProbe = second.probe;
    director().runWithScene(std::move(first.scene));
    frames(1);
    director().replaceSceneWithFade(std::move(second.scene), 1.f);

    struct Expect {
        int frame;  // frames since the switch frame (0)
        int mark;
        int alpha;
    };
    // Out-scene darkens over the first half, in-scene brightens over the second.
    const Expect expected[] = {{0, 1, 0},    {15, 1, 128}, {29, 1, 247},
                               {30, 2, 255}, {45, 2, 128}, {59, 2, 8}};
    size_t next = 0;
    for (int frame = 0; frame < 60; ++frame) {
        tapAndBack();
        director().drawFrame(kStep);
        ASSERT_TRUE(director().isInTransition()) << frame;
        if (next < std::size(expected) && expected[next].frame == frame) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(drawnMarks(), std::vector<int>{expected[next].mark});
            EXPECT_NEAR(overlayAlpha(), expected[next].alpha, 1);
            ++next;
        }
    }
    // The old scene had one frame before the fade and then shares all 60 with the new one.
    EXPECT_EQ(oldProbe->frames, 61);
    EXPECT_EQ(newProbe->frames, 60);
    EXPECT_EQ(oldProbe->touches + oldProbe->backKeys + newProbe->touches + newProbe->backKeys, 0);
    EXPECT_FALSE(oldGone);

    // Frame 60 ends the fade: the old scene is destroyed and the new one is drawn without an
    // overlay.
    director().drawFrame(kStep);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(drawnMarks(), std::vector<int>{2});
    EXPECT_EQ(overlayAlpha(), -1);

    tapAndBack();
    director().drawFrame(kStep);
    // Exactly one tap and one back key arrive, so the input given during the fade was dropped, not
    // saved up for its end.
    EXPECT_EQ(newProbe->touches, 2);
    EXPECT_EQ(newProbe->backKeys, 1);
    EXPECT_FALSE(newGone);
}

TEST_F(Directing, OverlayCoversTheVisibleRectOnACroppedScreen) {
    engine::Director::instance().glView()->setFrameSize({1280.f, 720.f});
    director().runWithScene(probedScene(1, nullptr).scene);
    director().replaceSceneWithFade(probedScene(2, nullptr).scene, 0.5f);
    frames(2);
    // The overlay must be the last quad to lie over the scene. Filling 1280 x 720 from an 800 x
    // 480 design scales by 1.6, which leaves 720 / 1.6 = 450 units of height visible; the 30 cut
    // off are shared as 15 below and 15 above, hence 15 to 465.
    const engine::Quad& overlay = director().lastFrame().quads().back();
    EXPECT_EQ(overlay.texture, nullptr);
    EXPECT_FLOAT_EQ(overlay.corners[0].x, 0.f);
    EXPECT_FLOAT_EQ(overlay.corners[0].y, 15.f);
    EXPECT_FLOAT_EQ(overlay.corners[2].x, 800.f);
    EXPECT_FLOAT_EQ(overlay.corners[2].y, 465.f);
}

TEST_F(Directing, ReplaceAskedDuringAFadeWaitsForItsEnd) {
    bool firstGone = false, secondGone = false;
    director().runWithScene(probedScene(1, &firstGone).scene);
    director().replaceSceneWithFade(probedScene(2, &secondGone).scene, 0.5f);
    frames(10);
    Probed third = probedScene(3, nullptr);
    Scene* thirdScene = third.scene.get();
    director().replaceScene(std::move(third.scene));
    // These bring the total to 31: the switch frame and the 30 steps of a 0.5 s fade. The third
    // scene must not take over until the frame after.
    frames(21);  // the fade ends on its 30th frame after the switch
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    EXPECT_NE(director().runningScene(), thirdScene);
    frames(1);
    EXPECT_EQ(director().runningScene(), thirdScene);
    EXPECT_TRUE(secondGone);
}

// A host catching up on real time steps without drawing; one with less than a step of time
// draws again without advancing anything.
TEST_F(Directing, StepsRunTheFrameWithoutDrawingAndRedrawsDrawWithoutRunning) {
    Probed shown = probedScene(7, nullptr);
    director().runWithScene(std::move(shown.scene));
    director().stepFrame(1.f / 60.f);
    director().stepFrame(1.f / 60.f);
    EXPECT_EQ(shown.probe->frames, 2);
    // frameCount counts drawn frames, so the two steps leave it at 0 although the scene was
    // updated twice.
    EXPECT_EQ(director().frameCount(), 0u);
    EXPECT_TRUE(director().lastFrame().quads().empty());
    tapAndBack();
    director().redrawFrame();
    EXPECT_EQ(shown.probe->frames, 2);
    EXPECT_EQ(shown.probe->backKeys, 0) << "input waits for the next step";
    EXPECT_EQ(director().frameCount(), 1u);
    EXPECT_EQ(drawnMarks(), std::vector<int>{7});
    director().drawFrame(1.f / 60.f);
    EXPECT_EQ(shown.probe->frames, 3);
    EXPECT_EQ(shown.probe->backKeys, 1);
    // The redraw and the drawn frame count one each.
    EXPECT_EQ(director().frameCount(), 2u);
}

TEST_F(Directing, ResetDropsEverythingForAFreshStart) {
    bool gone = false;
    Probed shown = probedScene(1, &gone);
    director().runWithScene(std::move(shown.scene));
    director().replaceSceneWithFade(probedScene(2, nullptr).scene, 1.f);
    // The reset below comes in the middle of a fade, with the director paused and a back key
    // waiting, so each of these has something to clear.
    frames(3);
    director().pause();
    director().input().backKey();
    director().reset();
    EXPECT_TRUE(gone);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(director().frameCount(), 0u);
    // A frame drawn after the reset must work with no scene at all and come out empty.
    frames(1);
    EXPECT_TRUE(director().lastFrame().quads().empty());
}

}  // namespace
