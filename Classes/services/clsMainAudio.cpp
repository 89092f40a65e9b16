#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "services/clsMain.h"

bool clsMain::isCarSoundStarted = false;
unsigned int clsMain::soundId = 0;

namespace {

bool isSwitchOn(const char* key) {
    return engine::SettingsStore::instance().getString(key, "") != "off";
}

void toggleSwitch(const char* key) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setString(key, isSwitchOn(key) ? "off" : "on");
    store.flush();
}

}  // namespace

bool clsMain::IsSoundOn() {
    return isSwitchOn("sound");
}
bool clsMain::IsMusicOn() {
    return isSwitchOn("music");
}

void clsMain::SetSound() {
    toggleSwitch("sound");
}

void clsMain::SetMusic() {
    toggleSwitch("music");
    SetBGMusic();
}

void clsMain::SetBGMusic() {
    StopBGMusic();
    if (!IsMusicOn()) {
        return;
    }
    if (!GetIsInGamePlay()) {
        play_this_music("sound/BGMusic.ogg");
    } else if (GetCurrentDriveIn() == "night") {
        play_this_music("sound/bgwNight.ogg");
    } else {
        play_this_music("sound/bgw.ogg");
    }
}

void clsMain::StopBGMusic() {
    engine::AudioEngine::instance().stopBackgroundMusic();
}

void clsMain::play_this_music(std::string path) {
    engine::AudioEngine::instance().playBackgroundMusic(
        engine::FileUtils::instance().fullPathFor(path), true);
}

unsigned int clsMain::play_this_effect(std::string path, bool loop) {
    return engine::AudioEngine::instance().playEffect(
        engine::FileUtils::instance().fullPathFor(path), loop);
}

void clsMain::StopAllEffects() {
    isCarSoundStarted = false;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.stopAllEffects();
    audio.pauseAllEffects();
}

// Called every frame with the car's signed speed: the loop exists, paused, from the first frame
// and sounds only while the car moves.
void clsMain::PlayCarMovingSound(float speed) {
    if (!IsSoundOn()) {
        return;
    }
    if (!isCarSoundStarted) {
        StopAllEffects();
        soundId = play_this_effect("sound/carSound.ogg", true);
        isCarSoundStarted = true;
    }
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    if (speed == 0.f) {
        audio.pauseEffect(soundId);
    } else {
        audio.resumeEffect(soundId);
    }
}

namespace {
void playEffectIfSoundOn(const std::string& path) {
    if (clsMain::IsSoundOn()) {
        clsMain::play_this_effect(path, false);
    }
}
}  // namespace

void clsMain::PlayScrollSound() {
    playEffectIfSoundOn("sound/sfx_scroll3.ogg");
}
void clsMain::PlayEngineStartSound() {
    playEffectIfSoundOn("sound/engineStart.ogg");
}
void clsMain::PlayStarSound(int n) {
    playEffectIfSoundOn("sound/sfx_star" + ToString(n) + ".ogg");
}
void clsMain::PlayCrashSound() {
    playEffectIfSoundOn("sound/crash.ogg");
}
void clsMain::PlayButtonSound() {
    playEffectIfSoundOn("sound/ButtonSound.ogg");
}

void clsMain::PlaylevelFailSound() {
    if (!IsSoundOn()) {
        return;
    }
    StopAllEffects();
    play_this_effect("sound/gameOver.ogg", true);
}

// Governed by the effects switch although it takes the music channel.
void clsMain::PlaylevelCompleteSound() {
    if (!IsSoundOn()) {
        return;
    }
    StopAllEffects();
    play_this_music("sound/final_winner.ogg");
}
