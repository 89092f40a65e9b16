#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../media/MediaTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/Runtime.h"

namespace {

using media_test::LogCapture;
using media_test::TempDir;

// The engine in a process that cannot start threads (NoThreads.cpp), on SDL's dummy driver,
// which needs a thread to mix on.
class AudioWithoutThreads : public ::testing::Test {
protected:
    void SetUp() override {
        media_test::writeWav(dir.file("tune.wav"), 0.5);
        engine::RuntimeOptions options;
        options.audio = true;
        runtime_ = std::make_unique<engine::Runtime>(std::move(options));
    }
    void TearDown() override { runtime_.reset(); }

    LogCapture logs;
    TempDir dir;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
};

TEST_F(AudioWithoutThreads, TheEngineRunsWithoutSoundAndSaysWhy) {
    EXPECT_TRUE(runtime_->audioOpen());
    bool said = false;
    for (const std::string& line : logs.lines) {
        said = said || line.find("running without sound") != std::string::npos;
    }
    EXPECT_TRUE(said) << "no line says the game runs without sound";
    EXPECT_EQ(audio.playEffect(dir.file("tune.wav")), 0u);
}

TEST_F(AudioWithoutThreads, TheMusicRequestsAreKeptTrackOf) {
    ASSERT_TRUE(runtime_->audioOpen());
    const std::string tune = dir.file("tune.wav");
    audio.playBackgroundMusic(tune);
    EXPECT_TRUE(audio.isPlayingBackgroundMusic(tune));
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isPlayingBackgroundMusic(tune));
    EXPECT_LT(audio.backgroundMusicPosition(), 0.0);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // A track that cannot be read does not count as playing, with sound or without.
    audio.playBackgroundMusic(dir.file("missing.ogg"));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// A process that cannot start threads still opens the audio again after a close.
TEST_F(AudioWithoutThreads, ReopensAfterAClose) {
    ASSERT_TRUE(runtime_->audioOpen());
    audio.playBackgroundMusic(dir.file("tune.wav"));
    audio.close();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.open());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

}  // namespace
