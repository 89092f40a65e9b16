/*
 * Starts the game on surfaces of several sizes and checks the scales, the visible area, the first
 * scenes and the reaction to going to the background. The base fixture's SetUp has already started
 * a game without launching it; launch() replaces that one with a launched game on the same
 * directory. Tests then step the director frame by frame and read its state, since the director,
 * the audio engine and the clsMain metrics are reached globally and not through the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "menus/Introduction.h"
#include "services/StoreOnTempDir.h"
#include "services/clsMain.h"
#include "shell/GameRuntime.h"
#include "shell/HelloWorld.h"

namespace {

// Returns the first direct child that is a T, wherever it stands among the children, or null when
// there is none or no scene is running.
template <class T>
T* layerOf(engine::Scene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->children()) {
        if (T* layer = dynamic_cast<T*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

}  // namespace

// Launches the game on a surface of the given pixel size, as a host does, on a fresh store.
class Launch : public StoreOnTempDir {
protected:
    void launch(float width, float height) {
        // The old runtime has to go first: the assignment below would build the new one while the
        // old one still existed.
        StopGame();
        GameRuntimeOptions options;
        options.engine.assetRoot = VELMORA_CONTENT_DIR;
        options.engine.dataDirectory = dir_.string();
        // The background test watches the requests made to the audio engine.
        options.engine.audio = true;
        options.engine.frameSize = {width, height};
        // Built directly because StartGame() switches launching off.
        runtime_ = std::make_unique<GameRuntime>(std::move(options));
        ASSERT_TRUE(runtime_->launched());
    }
};

// One surface in pixels and the metrics expected on it. The visible size and origin are in design
// units, measured in the 800 x 480 design space.
struct SurfaceCase {
    float width, height;
    // scaleW and scaleH are the surface's width over 800 and height over 480; displayScale is the
    // larger of the two, so the surface is filled and the design space is cropped on the other
    // axis.
    float scaleW, scaleH, displayScale;
    engine::Size visible;
    engine::Vec2 origin;
};

// Joins the launch helper with the parameter, so each surface runs as a test of its own on a fresh
// store.
class LaunchOnSurface : public Launch, public testing::WithParamInterface<SurfaceCase> {};

TEST_P(LaunchOnSurface, FitsTheDesignSpaceAndRecordsTheMetrics) {
    const SurfaceCase& c = GetParam();
    launch(c.width, c.height);
    engine::Director& director = engine::Director::instance();
    engine::GLView& view = *engine::Director::instance().glView();

    EXPECT_EQ(director.glView(), &view);
    EXPECT_EQ(view.designSize(), engine::Size(800, 480));
    EXPECT_FLOAT_EQ(view.scale(), c.displayScale);
    EXPECT_FLOAT_EQ(clsMain::GetCurrentScaleWidth(), c.scaleW);
    EXPECT_FLOAT_EQ(clsMain::GetCurrentScaleHeight(), c.scaleH);
    // The content scale follows the height, not the display scale: on 1280 x 720 it is 1.5 while
    // the view is scaled by 1.6.
    EXPECT_FLOAT_EQ(director.contentScaleFactor(), c.scaleH);
    EXPECT_EQ(clsMain::GetScreenSize(), engine::Size(c.width, c.height));
    EXPECT_FLOAT_EQ(clsMain::GetScreenWidth(), c.width);
    EXPECT_FLOAT_EQ(clsMain::GetScreenHeight(), c.height);
    // Compared side by side with a float tolerance, since a scale such as 1.6 has no exact binary
    // form.
    EXPECT_FLOAT_EQ(clsMain::GetVisibleSize().width, c.visible.width);
    EXPECT_FLOAT_EQ(clsMain::GetVisibleSize().height, c.visible.height);
    EXPECT_FLOAT_EQ(clsMain::GetOrigin().x, c.origin.x);
    EXPECT_FLOAT_EQ(clsMain::GetOrigin().y, c.origin.y);
    EXPECT_EQ(engine::FileUtils::instance().resourceDirectory(), "480");
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60.0);
    EXPECT_NE(layerOf<HelloWorld>(director.runningScene()), nullptr);
}

// The same shape as the design, a wider one and a narrower one. 1280 x 720 at 1.6 shows 800 x 450,
// cutting (480 - 450) / 2 = 15 units from the bottom; 1024 x 768 at 1.6 shows 640 x 480, cutting
// (800 - 640) / 2 = 80 from the left.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, LaunchOnSurface,
    testing::Values(SurfaceCase{800, 480, 1, 1, 1, {800, 480}, {0, 0}},
                    SurfaceCase{1280, 720, 1.6f, 1.5f, 1.6f, {800, 450}, {0, 15}},
                    SurfaceCase{1024, 768, 1.28f, 1.6f, 1.6f, {640, 480}, {80, 0}}));

// A game that builds its own screens starts on the screen the launch fits, or with images at
// one design unit a pixel when asked.
TEST_F(Launch, WithoutLaunchingTheScreenIsFittedAsTheLaunchFitsIt) {
    // The image scale changes the recorded scales and the content scale; the visible size checked
    // below is 800 x 450 in both cases.
    const struct {
        ImageScale imageScale;
        float scaleW, scaleH;
    } cases[] = {{ImageScale::FollowFrame, 1.6f, 1.5f}, {ImageScale::DesignUnits, 1.f, 1.f}};
    for (const auto& c : cases) {
        GameRuntimeOptions options;
        options.engine.frameSize = {1280.f, 720.f};
        options.imageScale = c.imageScale;
        StartGame(std::move(options));
        const engine::Director& director = engine::Director::instance();
        EXPECT_EQ(director.runningScene(), nullptr);
        EXPECT_EQ(engine::Director::instance().glView()->designSize(), engine::Size(800, 480));
        EXPECT_EQ(clsMain::GetScreenSize(), engine::Size(1280, 720));
        EXPECT_FLOAT_EQ(clsMain::GetCurrentScaleWidth(), c.scaleW);
        EXPECT_FLOAT_EQ(clsMain::GetCurrentScaleHeight(), c.scaleH);
        EXPECT_FLOAT_EQ(director.contentScaleFactor(), c.scaleH);
        EXPECT_EQ(clsMain::GetVisibleSize(), engine::Size(800, 450));
    }
}

TEST_F(Launch, TheBootstrapHandsOverToTheIntroductionOnce) {
    launch(800, 480);
    engine::Director& director = engine::Director::instance();
    // The flag is static and outlives a runtime, so a launch has to begin with it false whatever
    // an earlier test in this process left there.
    EXPECT_FALSE(HelloWorld::isExitedHellowWorld);
    director.drawFrame(1.f / 60);
    EXPECT_TRUE(HelloWorld::isExitedHellowWorld);
    director.drawFrame(1.f / 60);
    EXPECT_NE(layerOf<Introduction>(director.runningScene()), nullptr);

    // A second bootstrap layer would not hand over again.
    director.replaceScene(HelloWorld::scene());
    // As many frames as the first hand-over was given, so a second one would show here.
    director.drawFrame(1.f / 60);
    director.drawFrame(1.f / 60);
    EXPECT_NE(layerOf<HelloWorld>(director.runningScene()), nullptr);
}

TEST_F(Launch, BackgroundPausesEverythingAndForegroundResumesMusicOnly) {
    launch(800, 480);
    std::vector<engine::AudioRequest::Kind> asked;
    // Set after the launch, so requests made while starting up are not recorded.
    engine::AudioEngine::instance().setObserver(
        [&asked](const engine::AudioRequest& r) { asked.push_back(r.kind); });
    engine::Director& director = engine::Director::instance();
    using Kind = engine::AudioRequest::Kind;

    runtime_->enterBackground();
    EXPECT_TRUE(director.isPaused());
    EXPECT_FALSE(director.isAnimating());
    // Comparing whole lists fixes the order and also fails on any further request.
    EXPECT_EQ(asked, (std::vector<Kind>{Kind::PauseMusic, Kind::PauseAllEffects}));

    // Without this the pause requests would still be in the list compared after the return to the
    // foreground.
    asked.clear();
    runtime_->enterForeground();
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(asked, (std::vector<Kind>{Kind::ResumeMusic}));
}
