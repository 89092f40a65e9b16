/*
 * Drives the audio engine on SDL's dummy driver, so playback moves on without a sound card. The
 * fixture opens a Runtime with audio and writes one long and one very short WAV file. Its tests
 * start music or effects, control effects through the ids that playEffect returns, and capture the
 * log to see what gets reported. The tests without the fixture close and reopen the shared engine
 * under a changed SDL_AUDIODRIVER, and put the variable back afterwards.
 */
#include "engine/AudioEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "MediaTestSupport.h"
#include "engine/Runtime.h"

namespace {

using media_test::LogCapture;
using media_test::TempDir;

// Waits (without judging speed) until the mixer has moved on; false if it never does.
bool eventually(const std::function<bool()>& condition) {
    // 500 tries with 10 ms between them give the mixer about five seconds before this gives up.
    for (int i = 0; i < 500; ++i) {
        if (condition()) {
            return true;
        }
        SDL_Delay(10);
    }
    // One last look, because the condition may have come true during the final delay.
    return condition();
}

// The audio engine open on the dummy driver, in a fresh engine for every test.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.audio = true;
        runtime_ = std::make_unique<engine::Runtime>(std::move(options));
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a closed device.
        ASSERT_TRUE(runtime_->audioOpen());
        media_test::writeWav(dir.file("long.wav"), 3.0);
        // Short enough to end by itself during a test, while the 3 s file is still playing.
        media_test::writeWav(dir.file("blip.wav"), 0.02);
    }
    // Shuts the engine down while the sound files still exist: dir is destroyed only after
    // TearDown.
    void TearDown() override { runtime_.reset(); }

    TempDir dir;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
};

// A sound of the generated content pack; "" when the pack has not been built.
std::string packSound(const std::string& name) {
    const std::string path = std::string(VELMORA_CONTENT_DIR) + "/480/sound/" + name;
    // Callers turn the empty string into a skipped test, so a build without the pack does not
    // fail.
    return std::filesystem::exists(path) ? path : std::string();
}

// Holds the music rules for both the WAV and the Ogg test: a pause freezes the position, a resume
// goes on from there, and none of it logs a line.
void expectPauseKeepsThePosition(engine::AudioEngine& audio, const std::string& path) {
    LogCapture logs;
    audio.playBackgroundMusic(path);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The position has to leave zero first. With a pause at 0, a resume that restarted the track
    // would pass the comparison below as well.
    ASSERT_TRUE(eventually([&] { return audio.backgroundMusicPosition() > 0.05; }));

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    const double paused = audio.backgroundMusicPosition();
    // Real time in which the position would move on if the pause did not hold.
    SDL_Delay(100);
    EXPECT_DOUBLE_EQ(audio.backgroundMusicPosition(), paused);

    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Going on from where it stood, not from the start of the track.
    EXPECT_GE(audio.backgroundMusicPosition(), paused);
    EXPECT_TRUE(eventually([&] { return audio.backgroundMusicPosition() > paused; }));

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(AudioEngineTest, MusicPauseAndResumeKeepThePosition) {
    expectPauseKeepsThePosition(audio, dir.file("long.wav"));
}

TEST_F(AudioEngineTest, PackOggMusicPauseAndResumeKeepThePosition) {
    const std::string ogg = packSound("BGMusic.ogg");
    if (ogg.empty()) {
        GTEST_SKIP() << "no generated content pack";
    }
    expectPauseKeepsThePosition(audio, ogg);
}

TEST_F(AudioEngineTest, PackOggEffectPlaysUntilStopped) {
    const std::string ogg = packSound("carSound.ogg");
    if (ogg.empty()) {
        GTEST_SKIP() << "no generated content pack";
    }
    const unsigned id = audio.playEffect(ogg, true);
    // 0 is what playEffect returns when nothing was started.
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(id));
}

TEST_F(AudioEngineTest, EffectIdPausesAndResumesItsEffect) {
    const unsigned id = audio.playEffect(dir.file("long.wav"), true);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.pauseEffect(id);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    audio.resumeEffect(id);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(id));

    // An effect started after pause-all plays.
    const unsigned next = audio.playEffect(dir.file("long.wav"));
    // Ids rise from one effect to the next, so they cannot simply be channel numbers.
    EXPECT_GT(next, id);
    EXPECT_TRUE(audio.isEffectPlaying(next));
}

// Mixer channels are reused, so a stale id must not reach the effect that now owns its channel.
TEST_F(AudioEngineTest, StaleIdsLeaveNewerEffectsAlone) {
    const unsigned stopped = audio.playEffect(dir.file("long.wav"), true);
    const unsigned ended = audio.playEffect(dir.file("blip.wav"));
    ASSERT_NE(stopped, 0u);
    ASSERT_NE(ended, 0u);
    // This effect must end by itself before the stop below, so that both ways of going stale are
    // covered: one id runs out, the other is stopped.
    ASSERT_TRUE(eventually([&] { return !audio.isEffectPlaying(ended); }));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(stopped));

    // Started once the older effects are gone, so these can land on the channels the stale ids
    // used.
    const unsigned first = audio.playEffect(dir.file("long.wav"), true);
    const unsigned second = audio.playEffect(dir.file("long.wav"), true);
    for (unsigned stale : {stopped, ended}) {
        audio.pauseEffect(stale);
        audio.resumeEffect(stale);
        // The sequence ends on a pause: an effect reached through a stale id would be left paused
        // and fail the checks below.
        audio.pauseEffect(stale);
    }
    EXPECT_TRUE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));
}

TEST_F(AudioEngineTest, ManyEffectsAtOnceAllGetChannels) {
    std::vector<unsigned> ids;
    ids.reserve(40);
    for (int i = 0; i < 40; ++i) {
        ids.push_back(audio.playEffect(dir.file("long.wav"), true));
    }
    // Checked only after the last start, so an effect that lost its channel to a later one would
    // show up here.
    for (unsigned id : ids) {
        EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
    }
}

TEST_F(AudioEngineTest, UnplayableFileLogsOnceAndPlaysNothing) {
    // The bytes begin with the Ogg page marker but hold no valid page, so this file exists and
    // fails on its content, unlike the missing one.
    media_test::writeBytes(dir.file("broken.ogg"), "OggS but not really");
    for (const std::string& path : {dir.file("missing.ogg"), dir.file("broken.ogg")}) {
        SCOPED_TRACE(path);
        {
            LogCapture logs;
            EXPECT_EQ(audio.playEffect(path), 0u);
            EXPECT_EQ(logs.lines.size(), 1u);
        }
        {
            // A fresh capture counts the music request alone. It must log its own line even though
            // the effect request has just reported the same path.
            LogCapture logs;
            audio.playBackgroundMusic(path);
            EXPECT_FALSE(audio.isBackgroundMusicPlaying());
            EXPECT_EQ(logs.lines.size(), 1u);
        }
    }
    EXPECT_FALSE(audio.isEffectPlaying(0));
}

// A refused asset name resolves to "": FileUtils logged it, the audio engine adds nothing.
TEST_F(AudioEngineTest, RefusedNameIsSilent) {
    LogCapture logs;
    EXPECT_EQ(audio.playEffect(""), 0u);
    audio.playBackgroundMusic("");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(AudioEngineTest, ObserverHearsEachRequestBeforeItIsCarriedOut) {
    std::vector<engine::AudioRequest::Kind> kinds;
    std::vector<std::string> paths;
    bool playingWhenStopAsked = false;
    unsigned id = 0;
    audio.setObserver([&](const engine::AudioRequest& request) {
        kinds.push_back(request.kind);
        // Stored as a string of its own, so the checks at the end do not depend on the request
        // outliving the callback.
        paths.emplace_back(request.path);
        if (request.kind == engine::AudioRequest::Kind::StopAllEffects) {
            // True only if the stop is announced while the effect still plays. By then id holds
            // the value from playEffect; during the play request itself it is still 0.
            playingWhenStopAsked = audio.isEffectPlaying(id);
        }
    });
    LogCapture logs;
    id = audio.playEffect(dir.file("long.wav"), true);
    audio.pauseEffect(id);
    audio.resumeEffect(id);
    audio.stopAllEffects();
    // A request that fails is announced like the others, hence the second PlayEffect in the
    // expected list.
    audio.playEffect(dir.file("missing.ogg"));

    using Kind = engine::AudioRequest::Kind;
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PlayEffect, Kind::PauseEffect, Kind::ResumeEffect,
                                        Kind::StopAllEffects, Kind::PlayEffect}));
    EXPECT_EQ(paths.front(), dir.file("long.wav"));
    EXPECT_EQ(paths.back(), dir.file("missing.ogg"));
    EXPECT_TRUE(playingWhenStopAsked);
}

// No usable device: one log line, then the dummy driver, and the game goes on.
TEST(AudioEngineWithoutDevice, FallsBackToTheDummyDriver) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // The engine is shared by the whole program, so it is closed first to make open() choose a
    // driver anew.
    audio.close();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text that getenv returned; previous then serves
    // only to tell set from unset.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture logs;
    EXPECT_TRUE(audio.open());
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    TempDir dir;
    media_test::writeWav(dir.file("tone.wav"), 1.0);
    // The fallback must be able to start effects, not merely report itself open.
    EXPECT_NE(audio.playEffect(dir.file("tone.wav")), 0u);
    audio.close();
    if (previous != nullptr) {
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

// On a machine without sound, ALSA writes a dozen lines of its own to standard error while the
// device opens, before the engine's one warning: they reach the log only when asked for.
TEST(AudioEngineWithoutDevice, KeepsTheSoundLibrarysOwnLinesOutUnlessAsked) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    // Indexed by the noise flag: [1] holds the run that lets the library's lines through, [0] the
    // quiet one.
    std::string printed[2];
    for (const bool noise : {true, false}) {
        audio.close();
        // An earlier fallback leaves SDL on the dummy driver; start from the environment again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        ::setenv("SDL_AUDIODRIVER", "alsa", 1);
        // Redirects the standard error descriptor itself, so lines written by a C library are
        // caught too. gtest allows one such capture at a time, so each pass ends its own.
        testing::internal::CaptureStderr();
        const bool opened = audio.open(noise);
        printed[noise ? 1 : 0] = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(opened);
    }
    audio.close();
    // The hint is cleared along with the variable, so a later open() starts from the environment
    // again.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (previous != nullptr) {
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    // The noisy run is the control: if it printed no ALSA line, silence in the quiet run would
    // prove nothing.
    if (printed[1].find("ALSA lib") == std::string::npos) {
        GTEST_SKIP() << "ALSA prints nothing here (a sound card, or no ALSA in SDL)";
    }
    EXPECT_EQ(printed[0].find("ALSA lib"), std::string::npos) << printed[0];
}

}  // namespace
