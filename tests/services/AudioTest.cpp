/*
 * Checks which requests the sound functions of clsMain send to the audio engine. The fixture
 * installs an observer that records each request, with the asset root cut off its path; a test
 * calls clsMain, then compares the requests gathered since the last take() with an expected list,
 * so order and count matter as much as content. The on/off switches are checked through the
 * settings store as well, and some state, such as the running track and the engine loop's id,
 * carries over from one step of a test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "services/StoreOnTempDir.h"
#include "services/clsMain.h"

using Kind = engine::AudioRequest::Kind;

namespace {

// One request as the audio engine received it; the path is given as the asset name it resolves.
struct Asked {
    Kind kind;
    std::string asset;
    // Meaningful for play requests; the observer sets it to false for the other kinds, so that
    // just() can match them.
    bool loop;
    // Compares all three fields, which lets EXPECT_EQ work on whole vectors of requests.
    bool operator==(const Asked&) const = default;
};

// Lets gtest print a failed comparison readably: a looping play shows as its kind's number, then
// ":sound/bgw.ogg:loop".
std::ostream& operator<<(std::ostream& out, const Asked& a) {
    return out << static_cast<int>(a.kind) << ":" << a.asset << (a.loop ? ":loop" : "");
}

// The "sound/" folder is added here because the recorded asset still has it once the root and
// "480/" are cut off.
Asked play(Kind kind, const std::string& asset, bool loop) {
    return {kind, "sound/" + asset, loop};
}
// For requests that name no file, such as stopping or pausing; the asset is expected to be empty.
Asked just(Kind kind) {
    return {kind, "", false};
}

}  // namespace

class Sound : public StoreOnTempDir {
protected:
    GameRuntimeOptions gameOptions() override {
        GameRuntimeOptions options;
        options.engine.assetRoot = VELMORA_CONTENT_DIR;
        options.engine.resourceDirectory = "480";
        options.engine.audio = true;
        // Must be built from the same root and resource directory as the options above. If they
        // differ, paths stay absolute and no play() expectation matches.
        const std::string prefix = std::string(VELMORA_CONTENT_DIR) + "/480/";
        // The prefix is captured by copy because the lambda outlives this function; the fixture is
        // captured by pointer because the records land in its members.
        options.engine.audioObserver = [this, prefix](const engine::AudioRequest& r) {
            std::string asset(r.path);
            if (asset.starts_with(prefix)) {
                asset.erase(0, prefix.size());
            }
            // A loop flag on a stop, pause or resume request is dropped, so expectations need not
            // depend on it.
            const bool playing = r.kind == Kind::PlayMusic || r.kind == Kind::PlayEffect;
            asked_.push_back({r.kind, asset, playing && r.loop});
            // Kept in step with asked_: entry i of both belongs to the same request.
            ids_.push_back(r.effectId);
        };
        return options;
    }
    void SetUp() override {
        // The base must run first, as the next line uses runtime_.
        StoreOnTempDir::SetUp();
        // A failure here ends SetUp fatally, so gtest skips the test body instead of reporting
        // missing requests in it.
        ASSERT_TRUE(runtime_->engine().audioOpen());
    }
    // Hands over the requests since the previous call and forgets them. It clears ids_ too, so a
    // test that needs the ids must read them before calling this.
    std::vector<Asked> take() {
        std::vector<Asked> taken;
        taken.swap(asked_);
        ids_.clear();
        return taken;
    }

    std::vector<Asked> asked_;
    std::vector<unsigned> ids_;
};

TEST_F(Sound, NothingStoredMeansBothOnAndMenuMusic) {
    EXPECT_TRUE(clsMain::IsSoundOn());
    EXPECT_TRUE(clsMain::IsMusicOn());
    clsMain::SetBGMusic();
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::StopMusic),
                                          play(Kind::PlayMusic, "BGMusic.ogg", true)}));
}

// The switches are kept in memory once read; a new game reads them again from its store.
TEST_F(Sound, ANewGameReadsTheSwitchesOfItsStore) {
    EXPECT_TRUE(clsMain::IsMusicOn());
    // Written straight to the store, past clsMain, so the value in memory stays "on" until the
    // restart.
    engine::SettingsStore::instance().setString("music", "off");
    restart();
    EXPECT_FALSE(clsMain::IsMusicOn());
    EXPECT_TRUE(clsMain::IsSoundOn());
}

TEST_F(Sound, TogglesStorePlainOnAndOff) {
    clsMain::SetSound();
    EXPECT_EQ(raw("sound"), "off");
    EXPECT_FALSE(clsMain::IsSoundOn());
    clsMain::SetSound();
    EXPECT_EQ(raw("sound"), "on");
    EXPECT_TRUE(clsMain::IsSoundOn());
    // Just the exact text "off" switches sound off; "OFF" reads as on. ReadSoundSwitches is needed
    // because the store was changed behind clsMain's back.
    engine::SettingsStore::instance().setString("sound", "OFF");
    clsMain::ReadSoundSwitches();
    EXPECT_TRUE(clsMain::IsSoundOn());
    EXPECT_TRUE(clsMain::IsMusicOn());
}

TEST_F(Sound, MusicOffStopsTheTrackAndOnRestartsIt) {
    // Screen and drive-in are set before the toggles so that switching music back on has the night
    // track to choose.
    clsMain::SetIsInGamePlay(true);
    clsMain::SetCurrentDriveIn("night");
    clsMain::SetMusic();
    EXPECT_EQ(raw("music"), "off");
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::StopMusic)}));
    // With music off, SetBGMusic still sends the stop but no play request after it.
    clsMain::SetBGMusic();
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::StopMusic)}));
    clsMain::SetMusic();
    EXPECT_EQ(raw("music"), "on");
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::StopMusic),
                                          play(Kind::PlayMusic, "bgwNight.ogg", true)}));
}

struct MusicCase {
    bool inGamePlay;
    const char* driveIn;
    const char* track;
    // False when the previous case left this very track playing: it goes on where it is.
    bool starts;
};

TEST_F(Sound, TheScreenAndDriveInChooseTheTrack) {
    // The order of the cases matters, since each starts with the track the previous one left
    // playing. The drive-in is matched exactly: "" and "Night" both give the day track, so cases
    // four and five send nothing. Outside game play the drive-in is ignored, hence the menu track
    // for the last case.
    const MusicCase cases[] = {
        {false, "night", "BGMusic.ogg", true}, {true, "night", "bgwNight.ogg", true},
        {true, "day", "bgw.ogg", true},        {true, "", "bgw.ogg", false},
        {true, "Night", "bgw.ogg", false},     {false, "day", "BGMusic.ogg", true},
    };
    for (const MusicCase& c : cases) {
        clsMain::SetIsInGamePlay(c.inGamePlay);
        clsMain::SetCurrentDriveIn(c.driveIn);
        clsMain::SetBGMusic();
        const std::vector<Asked> started{just(Kind::StopMusic),
                                         play(Kind::PlayMusic, c.track, true)};
        EXPECT_EQ(take(), c.starts ? started : std::vector<Asked>{})
            << c.inGamePlay << " " << c.driveIn;
        // Also covers the cases without requests: silence from the observer must mean that the
        // right track is still running, not that nothing plays.
        EXPECT_TRUE(engine::AudioEngine::instance().isPlayingBackgroundMusic(
            engine::FileUtils::instance().fullPathFor(std::string("sound/") + c.track)));
    }
}

TEST_F(Sound, APausedOrStoppedTrackStartsAgain) {
    clsMain::SetBGMusic();
    engine::AudioEngine::instance().pauseBackgroundMusic();
    // Drops the requests made so far, the pause among them, so that the comparison covers just the
    // second SetBGMusic.
    take();
    clsMain::SetBGMusic();
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::StopMusic),
                                          play(Kind::PlayMusic, "BGMusic.ogg", true)}));
    clsMain::StopBGMusic();
    take();
    clsMain::SetBGMusic();
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::StopMusic),
                                          play(Kind::PlayMusic, "BGMusic.ogg", true)}));
}

// Follows one engine loop through its life: a first call starts it, later calls pause or resume
// the same effect by speed, and StopAllEffects makes the next call start it anew.
TEST_F(Sound, EngineLoopPausesAtRestAndRestartsAfterStopAll) {
    // At speed 0 the loop is still created, then paused at once, so later calls have an effect to
    // resume.
    clsMain::PlayCarMovingSound(0.f);
    ASSERT_EQ(take(), (std::vector<Asked>{just(Kind::StopAllEffects), just(Kind::PauseAllEffects),
                                          play(Kind::PlayEffect, "carSound.ogg", true),
                                          just(Kind::PauseEffect)}));
    EXPECT_TRUE(clsMain::isCarSoundStarted);
    const unsigned loop = clsMain::soundId;
    EXPECT_NE(loop, 0u);

    // A negative speed counts as moving, just like a positive one.
    clsMain::PlayCarMovingSound(-1.5f);
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::ResumeEffect)}));
    clsMain::PlayCarMovingSound(0.f);
    clsMain::PlayCarMovingSound(3.f);
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::PauseEffect), just(Kind::ResumeEffect)}));
    clsMain::PlayCarMovingSound(3.f);
    // Read before take(), which would clear it. One id equal to the loop's shows that a repeated
    // call addresses the running effect and starts no second one.
    EXPECT_EQ(ids_, (std::vector<unsigned>{loop}));
    take();

    clsMain::StopAllEffects();
    EXPECT_FALSE(clsMain::isCarSoundStarted);
    take();
    // Starting while already moving ends in a resume, where the start at rest above ended in a
    // pause.
    clsMain::PlayCarMovingSound(2.f);
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::StopAllEffects), just(Kind::PauseAllEffects),
                                          play(Kind::PlayEffect, "carSound.ogg", true),
                                          just(Kind::ResumeEffect)}));
}

TEST_F(Sound, EffectsPlayTheirFiles) {
    clsMain::PlayScrollSound();
    clsMain::PlayEngineStartSound();
    // The number becomes part of the file name: 2 gives sfx_star2.ogg.
    clsMain::PlayStarSound(2);
    clsMain::PlayCrashSound();
    clsMain::PlayButtonSound();
    EXPECT_EQ(take(), (std::vector<Asked>{play(Kind::PlayEffect, "sfx_scroll3.ogg", false),
                                          play(Kind::PlayEffect, "engineStart.ogg", false),
                                          play(Kind::PlayEffect, "sfx_star2.ogg", false),
                                          play(Kind::PlayEffect, "crash.ogg", false),
                                          play(Kind::PlayEffect, "ButtonSound.ogg", false)}));
    // Unlike the effects above, this one silences the others first and then loops.
    clsMain::PlaylevelFailSound();
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::StopAllEffects), just(Kind::PauseAllEffects),
                                          play(Kind::PlayEffect, "gameOver.ogg", true)}));
}

TEST_F(Sound, TheJingleFollowsTheEffectsSwitchNotTheMusicSwitch) {
    // Music is on by default, so this one toggle turns it off. The jingle is still sent, although
    // as a PlayMusic request.
    clsMain::SetMusic();
    take();
    clsMain::PlaylevelCompleteSound();
    EXPECT_EQ(take(), (std::vector<Asked>{just(Kind::StopAllEffects), just(Kind::PauseAllEffects),
                                          play(Kind::PlayMusic, "final_winner.ogg", true)}));
}

TEST_F(Sound, EffectsOffSilencesEveryPlayRequest) {
    // The loop is started while effects are on, so the muted calls below also meet an already
    // running loop.
    clsMain::PlayCarMovingSound(1.f);
    clsMain::SetSound();
    take();
    clsMain::PlayCarMovingSound(0.f);
    clsMain::PlayScrollSound();
    clsMain::PlayEngineStartSound();
    clsMain::PlayStarSound(1);
    clsMain::PlayCrashSound();
    clsMain::PlayButtonSound();
    clsMain::PlaylevelFailSound();
    clsMain::PlaylevelCompleteSound();
    EXPECT_TRUE(take().empty());
    // Neither the toggle nor the muted calls reset the flag; to clsMain the loop still counts as
    // started.
    EXPECT_TRUE(clsMain::isCarSoundStarted);
}
