#include "engine/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kInitialMixChannels = 16;

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Opens the device with the process's standard error going to a scratch file, whose lines are
// dropped unless asked for: the sound library (ALSA on a machine without sound) writes a dozen
// lines there of its own before the engine's one warning says the same.
bool openDeviceQuietly(bool libraryNoise) {
    std::FILE* scratch = libraryNoise ? nullptr : std::tmpfile();
    const int kept = scratch == nullptr ? -1 : dup(STDERR_FILENO);
    if (kept < 0) {
        if (scratch != nullptr) {
            std::fclose(scratch);
        }
        return openDevice();
    }
    std::fflush(stderr);
    dup2(fileno(scratch), STDERR_FILENO);
    const bool opened = openDevice();
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    std::fclose(scratch);
    return opened;
}

}  // namespace

struct AudioEngine::Impl {
    bool open = false;
    // Open without any device: no driver could run (a build or a process without threads has
    // not even the dummy one). Nothing sounds, and the music's requests are kept track of so
    // the game asks the same as with sound.
    bool silent = false;
    bool silentMusicPaused = false;
    Observer observer;
    Mix_Music* music = nullptr;
    std::string musicPath;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    // The id of the effect each mixer channel was last given; an id is alive while its
    // channel still holds it and still plays.
    std::vector<unsigned> channelEffect;
    unsigned lastId = 0;

    void tell(AudioRequest::Kind kind, std::string_view path = {}, unsigned id = 0,
              bool loop = false) const {
        if (observer) {
            observer(AudioRequest{kind, path, id, loop});
        }
    }

    int channelOf(unsigned id) const {
        if (!open || id == 0) {
            return -1;
        }
        for (size_t channel = 0; channel < channelEffect.size(); ++channel) {
            if (channelEffect[channel] == id) {
                return Mix_Playing(static_cast<int>(channel)) != 0 ? static_cast<int>(channel) : -1;
            }
        }
        return -1;
    }

    Mix_Chunk* chunkFor(std::string_view path) {
        std::string key(path);
        auto it = chunks.find(key);
        if (it != chunks.end()) {
            return it->second;
        }
        SDL_RWops* file = SDL_RWFromFile(key.c_str(), "rb");
        if (file == nullptr) {
            log(LogLevel::Error, "AUDIO", "cannot open effect " + key + ": " + SDL_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
        if (chunk == nullptr) {
            log(LogLevel::Error, "AUDIO", "cannot load effect " + key + ": " + Mix_GetError());
            return nullptr;
        }
        chunks.emplace(std::move(key), chunk);
        return chunk;
    }

    void freeMusic() {
        if (music != nullptr) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
            music = nullptr;
        }
        musicPath.clear();
    }
};

AudioEngine& AudioEngine::instance() {
    static AudioEngine audio;
    return audio;
}

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}

AudioEngine::~AudioEngine() {
    close();
}

bool AudioEngine::open(bool libraryNoise) {
    if (impl_->open) {
        return true;
    }
    if (!openDeviceQuietly(libraryNoise)) {
        log(LogLevel::Warning, "AUDIO",
            std::string("no audio device (") + SDL_GetError() +
                "); running silently on the dummy driver");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openDevice()) {
            // The dummy driver mixes on a thread of its own, which a build without threads
            // cannot start: the game then runs without a mixer.
            log(LogLevel::Warning, "AUDIO",
                std::string("the dummy driver cannot run either (") + SDL_GetError() +
                    "); running without sound");
            impl_->silent = true;
            impl_->open = false;
            return true;
        }
    }
    Mix_Init(MIX_INIT_OGG);
    impl_->channelEffect.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialMixChannels)), 0);
    impl_->open = true;
    return true;
}

void AudioEngine::close() {
    impl_->silent = false;
    impl_->silentMusicPaused = false;
    if (!impl_->open) {
        impl_->musicPath.clear();
        return;
    }
    Mix_HaltChannel(-1);
    impl_->freeMusic();
    for (auto& [path, chunk] : impl_->chunks) {
        Mix_FreeChunk(chunk);
    }
    impl_->chunks.clear();
    impl_->channelEffect.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->open = false;
}

void AudioEngine::playBackgroundMusic(std::string_view path, bool loop) {
    impl_->tell(AudioRequest::Kind::PlayMusic, path, 0, loop);
    if (impl_->silent) {
        // With no mixer to decode it, a track counts as playing once its file can be read.
        impl_->musicPath.clear();
        impl_->silentMusicPaused = false;
        const std::string file(path);
        SDL_RWops* track = path.empty() ? nullptr : SDL_RWFromFile(file.c_str(), "rb");
        if (track == nullptr) {
            if (!path.empty()) {
                log(LogLevel::Error, "AUDIO", "cannot load music " + file + ": " + SDL_GetError());
            }
            return;
        }
        SDL_RWclose(track);
        impl_->musicPath = file;
        return;
    }
    if (!impl_->open) {
        return;
    }
    impl_->freeMusic();
    // An empty path is a name FileUtils refused, and it has said so already.
    if (path.empty()) {
        return;
    }
    const std::string file(path);
    impl_->music = Mix_LoadMUS(file.c_str());
    if (impl_->music == nullptr) {
        log(LogLevel::Error, "AUDIO", "cannot load music " + file + ": " + Mix_GetError());
        return;
    }
    impl_->musicPath = file;
    if (Mix_PlayMusic(impl_->music, loop ? -1 : 1) != 0) {
        log(LogLevel::Error, "AUDIO", "cannot play music " + file + ": " + Mix_GetError());
    }
}

void AudioEngine::stopBackgroundMusic() {
    impl_->tell(AudioRequest::Kind::StopMusic);
    if (impl_->silent) {
        impl_->musicPath.clear();
    }
    if (impl_->open) {
        impl_->freeMusic();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    impl_->tell(AudioRequest::Kind::PauseMusic);
    impl_->silentMusicPaused = impl_->silent;
    if (impl_->open) {
        Mix_PauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic() {
    impl_->tell(AudioRequest::Kind::ResumeMusic);
    impl_->silentMusicPaused = false;
    if (impl_->open) {
        Mix_ResumeMusic();
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    if (impl_->silent) {
        return !impl_->musicPath.empty() && !impl_->silentMusicPaused;
    }
    return impl_->open && impl_->music != nullptr && Mix_PlayingMusic() != 0 &&
           Mix_PausedMusic() == 0;
}

bool AudioEngine::isPlayingBackgroundMusic(std::string_view path) const {
    return !path.empty() && impl_->musicPath == path && isBackgroundMusicPlaying();
}

double AudioEngine::backgroundMusicPosition() const {
    if (!impl_->open || impl_->music == nullptr) {
        return -1.0;
    }
    return Mix_GetMusicPosition(impl_->music);
}

unsigned AudioEngine::playEffect(std::string_view path, bool loop) {
    impl_->tell(AudioRequest::Kind::PlayEffect, path, 0, loop);
    if (!impl_->open || path.empty()) {
        return 0;
    }
    Mix_Chunk* chunk = impl_->chunkFor(path);
    if (chunk == nullptr) {
        return 0;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make room rather than drop the effect.
        const int more = Mix_AllocateChannels(static_cast<int>(impl_->channelEffect.size()) * 2);
        impl_->channelEffect.resize(static_cast<size_t>(more), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        log(LogLevel::Error, "AUDIO",
            "cannot play effect " + std::string(path) + ": " + Mix_GetError());
        return 0;
    }
    const unsigned id = ++impl_->lastId;
    impl_->channelEffect[static_cast<size_t>(channel)] = id;
    return id;
}

void AudioEngine::pauseEffect(unsigned id) {
    impl_->tell(AudioRequest::Kind::PauseEffect, {}, id);
    if (const int channel = impl_->channelOf(id); channel >= 0) {
        Mix_Pause(channel);
    }
}

void AudioEngine::resumeEffect(unsigned id) {
    impl_->tell(AudioRequest::Kind::ResumeEffect, {}, id);
    if (const int channel = impl_->channelOf(id); channel >= 0) {
        Mix_Resume(channel);
    }
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    const int channel = impl_->channelOf(id);
    return channel >= 0 && Mix_Paused(channel) == 0;
}

void AudioEngine::stopAllEffects() {
    impl_->tell(AudioRequest::Kind::StopAllEffects);
    if (impl_->open) {
        Mix_HaltChannel(-1);
        std::fill(impl_->channelEffect.begin(), impl_->channelEffect.end(), 0u);
    }
}

void AudioEngine::pauseAllEffects() {
    impl_->tell(AudioRequest::Kind::PauseAllEffects);
    if (impl_->open) {
        Mix_Pause(-1);
    }
}

void AudioEngine::setObserver(Observer observer) {
    impl_->observer = std::move(observer);
}

}  // namespace engine
