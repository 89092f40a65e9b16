/*
 * Starts the first scene and carries the game through background and foreground, halting
 * animation, the director and audio on the way out.
 */
#include "shell/AppDelegate.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "shell/HelloWorld.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // Set before the scene is built, so that files it loads are looked up with this directory in
    // place.
    engine::FileUtils::instance().setResourceDirectory("480");
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(HelloWorld::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::instance();
    director.stopAnimation();
    director.pause();
    // The system may end a background app without a word: say so if progress is not safe yet.
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // The flush is tried first; a failure is logged only if the store is open.
    if (!store.flush() && store.isOpen()) {
        engine::log(engine::LogLevel::Warning, "PROGRESS",
                    "the latest progress may not survive the app being closed");
    }
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::instance();
    director.startAnimation();
    director.resume();
    // A paused car loop is resumed by PlayCarMovingSound once the car moves.
    engine::AudioEngine::instance().resumeBackgroundMusic();
}
