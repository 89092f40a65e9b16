#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What the audio engine was asked to do; observers record it (tests, debug overlays).
struct AudioRequest {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PlayEffect,
        PauseEffect,
        ResumeEffect,
        StopAllEffects,
        PauseAllEffects
    };
    Kind kind;
    std::string_view path;  // for the play requests
    unsigned effectId;      // for the effect requests; 0 when none
    bool loop;
};

// One music channel and any number of effects, over SDL2_mixer. Paths are full paths (from
// FileUtils::fullPathFor). A missing or undecodable file logs one line and plays nothing. With
// no audio device the engine logs one line and runs silently on SDL's dummy driver; where even
// that cannot run (it needs a thread) it logs one more and runs without a mixer: nothing sounds,
// effects get no id, and the music's play, pause, resume and stop are still kept track of.
class AudioEngine {
public:
    // Process-wide: the sound library opens the one audio device once for the whole process.
    static AudioEngine& instance();
    ~AudioEngine();

    // libraryNoise lets the sound library's own lines through to standard error (by default
    // they are dropped: the engine logs its own line when there is no device).
    [[nodiscard]] bool open(bool libraryNoise = false);
    void close();

    void playBackgroundMusic(std::string_view path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // True while the music playing (not paused) is the one loaded from this path.
    bool isPlayingBackgroundMusic(std::string_view path) const;
    // Seconds into the current track; negative when no music is loaded or the format cannot say.
    double backgroundMusicPosition() const;

    // Returns a non-zero id; 0 when nothing plays.
    unsigned playEffect(std::string_view path, bool loop = false);
    // Ids of effects that ended or were stopped are ignored.
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    // Started, not yet ended or stopped, and not paused.
    bool isEffectPlaying(unsigned id) const;
    void stopAllEffects();
    void pauseAllEffects();

    using Observer = std::function<void(const AudioRequest&)>;
    void setObserver(Observer observer);

private:
    AudioEngine();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
