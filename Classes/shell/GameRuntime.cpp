/*
 * Brings the game up and down around one engine runtime and passes the host's background,
 * foreground and resize events on to it. The constructor resets the values the game shares through
 * statics, fits the screen, then launches if the options and the renderer allow. A resize is only
 * noted when it arrives; applyPendingResize() acts on it later, between screen changes.
 */
#include "shell/GameRuntime.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "gameplay/CollisionOutlines.h"
#include "services/clsMain.h"
#include "shell/AppDelegate.h"
#include "shell/HelloWorld.h"
#include "shell/ScreenRefit.h"

namespace {

void resetSharedState() {
    clsMain::SetCurrentWorld(0);
    clsMain::SetCurrentDriveIn("");
    clsMain::SetCurrentLevel(0);
    clsMain::SetLoadKey("");
    clsMain::SetIsInGamePlay(false);
    clsMain::SetIsStartedGame(false);
    clsMain::SetParkPos({});
    clsMain::SetCarPos({});
    clsMain::SetMapX(0.f);
    clsMain::SetMapY(0.f);
    clsMain::SetWatchRequested(false);
    clsMain::SetCurrentScaleWidth(1.f);
    clsMain::SetCurrentScaleHeight(1.f);
    clsMain::objectDefns.clear();
    clsMain::objectDefnsIdList.clear();
    clsMain::isCarSoundStarted = false;
    clsMain::soundId = 0;
    HelloWorld::isExitedHellowWorld = false;
}

}  // namespace

GameRuntime::GameRuntime(GameRuntimeOptions options)
    : engine_(std::move(options.engine)), imageScale_(options.imageScale) {
    // This must come before FitScreenToFrame(), which replaces the scale factors of 1 set here: a
    // 1600 x 960 frame with FollowFrame gives 2 for both.
    resetSharedState();
    // The switches are kept in memory once read; this runtime's store decides them.
    clsMain::ReadSoundSwitches();
    CollisionOutlines::SetEnabled(options.collisionOutlines);
    FitScreenToFrame(imageScale_);
    // A device without the system font still draws text, in the game's own font.
    engine::Label::setFallbackFont(clsMain::GetFontName());
    // Asking for no renderer counts as able to draw; only a renderer that was asked for and is
    // missing holds the launch back.
    const bool canDraw = !engine_.options().renderer || engine_.renderer() != nullptr;
    if (!options.launch || (!canDraw && !options.launchWithoutRenderer)) {
        return;
    }
    app_ = std::make_unique<AppDelegate>();
    launched_ = app_->run();
    if (!launched_) {
        engine::log(engine::LogLevel::Error, "RUNTIME", "the game did not launch");
    }
}

GameRuntime::~GameRuntime() {
    // The scenes go before the delegate that started them; the engine's runtime goes last.
    engine::Director::instance().reset();
    app_.reset();
    CollisionOutlines::SetEnabled(false);
    resetSharedState();
}

void GameRuntime::enterBackground() {
    // app_ is null when the launch was skipped, and launched_ is then still false.
    if (launched_) {
        app_->applicationDidEnterBackground();
    }
}

void GameRuntime::enterForeground() {
    if (launched_) {
        app_->applicationWillEnterForeground();
    }
}

void GameRuntime::resizeFrame(engine::Size pixels) {
    if (pixels.width < 1.f || pixels.height < 1.f) {
        return;
    }
    pendingFrame_ = pixels;
}

void GameRuntime::applyPendingResize() {
    const engine::Director& director = engine::Director::instance();
    if (!pendingFrame_ || director.isSwitchPending() || director.isInTransition()) {
        return;
    }
    const engine::Size pixels = *pendingFrame_;
    pendingFrame_.reset();
    // A frame that changed and came back between two calls needs no rebuild.
    if (engine::Director::instance().glView()->frameSize() == pixels) {
        return;
    }
    // RefitScreen() takes the size from the view, so the view must have it first.
    engine::Director::instance().glView()->setFrameSize(pixels);
    RefitScreen(imageScale_);
}
