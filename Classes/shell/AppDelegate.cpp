#include "shell/AppDelegate.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "services/clsMain.h"
#include "shell/HelloWorld.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    engine::GLView& view = engine::GLView::shared();
    director.setGLView(&view);
    view.setDesignResolution(engine::Size(800.f, 480.f));

    const engine::Size frame = view.frameSize();
    clsMain::SetScreenSize(frame);
    engine::FileUtils::instance().setResourceDirectory("480");

    const float scaleW = frame.width / 800.f;
    const float scaleH = frame.height / 480.f;
    director.setContentScaleFactor(scaleH);
    clsMain::SetCurrentScaleWidth(scaleW);
    clsMain::SetCurrentScaleHeight(scaleH);
    clsMain::SetScreenHeight(frame.height);
    clsMain::SetScreenWidth(frame.width);
    director.setAnimationInterval(1.0 / 60.0);
    // A device without the system font still draws text, in the game's own font.
    engine::Label::setFallbackFont(clsMain::GetFontName());

    director.runWithScene(HelloWorld::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::instance();
    director.stopAnimation();
    director.pause();
    engine::SettingsStore::instance().flush();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::instance();
    director.startAnimation();
    director.resume();
    engine::AudioEngine::instance().resumeBackgroundMusic();
}
