#include <string>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "services/StoreFlush.h"
#include "services/clsMain.h"

bool clsMain::isCarSoundStarted = false;
unsigned int clsMain::soundId = 0;

namespace {

// The two switches as last read from or written to the store: the level frame asks for the
// effects switch every frame, and that must not be a store query.
struct SoundSwitches {
    bool read = false;
    bool sound = true;
    bool music = true;
};

SoundSwitches g_switches;

bool storedSwitch(const char* key) {
    return engine::SettingsStore::instance().getString(key, "") != "off";
}

SoundSwitches& switches() {
    if (!g_switches.read) {
        clsMain::ReadSoundSwitches();
    }
    return g_switches;
}

void writeSwitch(const char* key, bool on) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setString(key, on ? "on" : "off");
    FlushStore();
}

std::string wantedTrack() {
    if (!clsMain::GetIsInGamePlay()) {
        return "sound/BGMusic.ogg";
    }
    return clsMain::GetCurrentDriveIn() == "night" ? "sound/bgwNight.ogg" : "sound/bgw.ogg";
}

}  // namespace

void clsMain::ReadSoundSwitches() {
    g_switches.read = true;
    g_switches.sound = storedSwitch("sound");
    g_switches.music = storedSwitch("music");
}

bool clsMain::IsSoundOn() {
    return switches().sound;
}
bool clsMain::IsMusicOn() {
    return switches().music;
}

void clsMain::SetSound() {
    SoundSwitches& held = switches();
    held.sound = !held.sound;
    writeSwitch("sound", held.sound);
}

void clsMain::SetMusic() {
    SoundSwitches& held = switches();
    held.music = !held.music;
    writeSwitch("music", held.music);
    SetBGMusic();
}

// A track that already plays goes on where it is; loading it again would restart it.
void clsMain::SetBGMusic() {
    if (IsMusicOn()) {
        const std::string track = engine::FileUtils::instance().fullPathFor(wantedTrack());
        if (engine::AudioEngine::instance().isPlayingBackgroundMusic(track)) {
            return;
        }
    }
    StopBGMusic();
    if (IsMusicOn()) {
        play_this_music(wantedTrack());
    }
}

void clsMain::StopBGMusic() {
    engine::AudioEngine::instance().stopBackgroundMusic();
}

void clsMain::play_this_music(const std::string& path) {
    engine::AudioEngine::instance().playBackgroundMusic(
        engine::FileUtils::instance().fullPathFor(path), true);
}

unsigned int clsMain::play_this_effect(const std::string& path, bool loop) {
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
void clsMain::PlayNearMissBeep() {
    playEffectIfSoundOn("sound/nearBeep.ogg");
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
