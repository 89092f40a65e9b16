// The level scene where the back key, a pause, the help or a sound switch meets another state,
// played on levels of the generated pack.
#include <string>
#include <vector>

#include "E2eWorld.h"
#include "LevelRoute.h"
#include "engine/AudioEngine.h"
#include "engine/GLView.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "services/clsMain.h"

namespace {

// Every music track and effect the game asks for, by file name.
class SoundLog {
public:
    SoundLog() {
        engine::AudioEngine::instance().setObserver([this](const engine::AudioRequest& r) {
            if (r.kind == engine::AudioRequest::Kind::PlayEffect ||
                r.kind == engine::AudioRequest::Kind::PlayMusic) {
                const std::string path(r.path);
                played.push_back(path.substr(path.find_last_of('/') + 1));
            }
        });
    }
    ~SoundLog() { engine::AudioEngine::instance().setObserver(nullptr); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    int count(const std::string& file) const {
        int n = 0;
        for (const std::string& p : played) {
            n += p == file ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> played;
};

// Reverses from the start into what stands behind the car, three times, until the failed panel
// is up.
bool CrashThreeTimes(GameSession& game, GamePlay& level) {
    for (int crash = 1; crash <= 3; ++crash) {
        if (!WaitForTheDrive(game, level)) {
            return false;
        }
        const engine::Vec2 pedal = level.PedalPosition();
        game.touchDown(1, pedal);
        game.frames(1);
        game.touchMove(1, {pedal.x, pedal.y - 60.f});
        if (!game.framesUntil([&] { return level.crashCount == crash; }, 900)) {
            return false;
        }
        game.touchUp(1, {pedal.x, pedal.y - 60.f});
        game.frames(1);
        if (!game.framesUntil([&] { return !level.crashing || level.levelFailed; }, 600)) {
            return false;
        }
    }
    return game.framesUntil([&] { return level.levelFailedPanel->isVisibleInTree(); }, 300);
}

// The level's own record and the next level's, as stored.
std::vector<std::string> Stored(const std::string& level) {
    return clsMain::GetLevelDataArray("world1day", level);
}

engine::Vec2 CarOnScreen(const GamePlay& level) {
    return level.levelObjects[level.carIndex].basic.sprite->position();
}

// A finger on the pedal pushes it up and keeps it there for a few frames.
void HoldPedalUp(GameSession& game, engine::Vec2 pedal) {
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y + 40.f});
    game.frames(5);
}

// Drives world 1's first level by day with a finger holding the pedal up, then presses the back
// key and lets the pause come up. The level, or nullptr (with the failure said) when a step of
// the way does not happen.
GamePlay* PauseWithThePedalHeld(GameSession& game, engine::Vec2& pedal) {
    GamePlay* level = PlayWorldOneLevel(game, "day");
    if (level == nullptr || !WaitForTheDrive(game, *level)) {
        ADD_FAILURE() << "the drive of world 1's first level never started";
        return nullptr;
    }
    pedal = level->PedalPosition();
    HoldPedalUp(game, pedal);
    if (!level->pedalHeld) {
        ADD_FAILURE() << "the finger on the pedal does not hold it";
        return nullptr;
    }
    game.backKey();
    game.frames(2);
    return level;
}

// Steps through the opening after a pause until the drive restarts; the car must not move
// before it does.
void StandsStillUntilTheDriveRestarts(GameSession& game, const LevelObject& car) {
    const engine::Vec2 held = car.mapPos;
    int openingFrames = 0;
    while (!clsMain::GetIsStartedGame() && openingFrames < 600) {
        game.frames(1);
        ++openingFrames;
        if (!clsMain::GetIsStartedGame()) {
            ASSERT_FLOAT_EQ(car.mapPos.x, held.x) << "frame " << openingFrames;
            ASSERT_FLOAT_EQ(car.mapPos.y, held.y) << "frame " << openingFrames;
        }
    }
    ASSERT_TRUE(clsMain::GetIsStartedGame());
}

engine::Vec2 MapOffset() {
    return {clsMain::GetMapX(), clsMain::GetMapY()};
}

}  // namespace

// Back and then a tap where resume would be: the failed level stays failed, the clock and the
// crash count stand, and nothing is stored or unlocked.
TEST_F(E2eWorld, BackKeyOnTheFailedPanelChangesNothing) {
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(CrashThreeTimes(game, *level));
    const std::vector<std::string> before = Stored("2");
    const std::vector<std::string> record = Stored("1");
    const float clock = level->levelTime;

    game.backKey();
    game.frames(2);
    EXPECT_FALSE(level->pauseLayer->isVisibleInTree());
    EXPECT_FALSE(game.tapImage("resumeInPause.png"));
    EXPECT_FALSE(game.tapImage("rate_pause.png"));
    game.frames(180);
    EXPECT_FALSE(level->isPlaying);
    EXPECT_TRUE(level->levelFailedPanel->isVisibleInTree());
    EXPECT_EQ(level->crashCount, 3);
    EXPECT_FLOAT_EQ(level->levelTime, clock);
    EXPECT_EQ(Stored("2"), before);
    EXPECT_EQ(Stored("1"), record) << "no score for a failed level";
}

// On the parked panel the back key neither pauses nor lets the drive run again behind it, so
// the completion music is asked for once.
TEST_F(E2eWorld, BackKeyOnTheParkedPanelChangesNothing) {
    SoundLog sounds;
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    ASSERT_TRUE(DriveIntoTheLot(game, *level));
    game.backKey();
    game.frames(2);
    EXPECT_FALSE(level->pauseLayer->isVisibleInTree());
    ASSERT_TRUE(game.framesUntil([&] { return level->scoreCountDone; }, 900));
    game.backKey();
    game.frames(120);
    EXPECT_FALSE(level->pauseLayer->isVisibleInTree());
    EXPECT_FALSE(level->isPlaying);
    EXPECT_TRUE(level->levelCompletePanel->isVisibleInTree());
    EXPECT_EQ(sounds.count("final_winner.ogg"), 1);
}

// On the last level of world 1 the map follows the car; after Back and Resume the car, the map
// and the view are where they were, and the drive goes on from there.
TEST_F(E2eWorld, BackAndResumeKeepTheCarAndTheMapWhereTheyWere) {
    UnlockUpTo(20);
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day", 20);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    const engine::Vec2 start = MapOffset();

    // Drive on until the map has scrolled, then let the car come to rest.
    const engine::Vec2 pedal = level->PedalPosition();
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y + 60.f});
    ASSERT_TRUE(game.framesUntil([&] { return MapOffset().x != start.x; }, 300))
        << "car " << CarOnScreen(*level).x << "," << CarOnScreen(*level).y << " crashes "
        << level->crashCount << " speed " << level->levelObjects[level->carIndex].speed;
    game.frames(10);
    game.touchUp(1, {pedal.x, pedal.y - 60.f});
    const LevelObject& car = level->levelObjects[level->carIndex];
    ASSERT_TRUE(game.framesUntil([&] { return car.speed == 0.f && !level->pedalHeld; }, 120));
    ASSERT_EQ(level->crashCount, 0);
    const engine::Vec2 map = MapOffset();
    const engine::Vec2 onScreen = CarOnScreen(*level);
    const engine::Vec2 mapPos = car.mapPos;
    ASSERT_NE(map.x, start.x);

    game.backKey();
    game.frames(2);
    ASSERT_TRUE(game.tapImage("resumeInPause.png"));
    ASSERT_TRUE(game.framesUntil([&] { return clsMain::GetIsStartedGame(); }, 600));
    game.frames(2);
    EXPECT_FLOAT_EQ(MapOffset().x, map.x);
    EXPECT_FLOAT_EQ(MapOffset().y, map.y);
    EXPECT_FLOAT_EQ(CarOnScreen(*level).x, onScreen.x);
    EXPECT_FLOAT_EQ(CarOnScreen(*level).y, onScreen.y);
    EXPECT_FLOAT_EQ(car.mapPos.x, mapPos.x);
    EXPECT_FLOAT_EQ(car.mapPos.y, mapPos.y);

    // Reversing on keeps the car on screen: the map follows it from where it stood.
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y - 60.f});
    game.frames(30);
    const engine::Vec2 origin = engine::Director::instance().glView()->visibleOrigin();
    const engine::Size size = engine::Director::instance().glView()->visibleSize();
    const engine::Vec2 now = level->mapNode->convertToWorldSpace(CarOnScreen(*level));
    EXPECT_GT(now.x, origin.x);
    EXPECT_LT(now.x, origin.x + size.width);
    EXPECT_GT(now.y, origin.y);
    EXPECT_LT(now.y, origin.y + size.height);
}

// A finger lifted while the level is paused lets go of the pedal; the car stands still through
// the opening that follows the back key and does not drive off by itself after it.
TEST_F(E2eWorld, AFingerLiftedDuringThePauseReleasesThePedal) {
    GameSession& game = Launch();
    engine::Vec2 pedal;
    GamePlay* level = PauseWithThePedalHeld(game, pedal);
    ASSERT_NE(level, nullptr);
    game.touchUp(1, {pedal.x, pedal.y + 40.f});
    game.frames(2);
    EXPECT_FALSE(level->pedalHeld);
    ASSERT_TRUE(game.tapImage("resumeInPause.png"));

    const LevelObject& car = level->levelObjects[level->carIndex];
    ASSERT_NO_FATAL_FAILURE(StandsStillUntilTheDriveRestarts(game, car));
    EXPECT_TRUE(game.framesUntil([&] { return car.speed == 0.f; }, 60))
        << "the released pedal eases back and the car stops";
    game.frames(60);
    EXPECT_EQ(car.speed, 0.f);
    EXPECT_EQ(level->crashCount, 0);
}

// A finger held on the pedal through the back key's pause moves nothing until the drive
// restarts; then it drives again.
TEST_F(E2eWorld, AHeldPedalWaitsForTheDriveToRestart) {
    GameSession& game = Launch();
    engine::Vec2 pedal;
    GamePlay* level = PauseWithThePedalHeld(game, pedal);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(game.tapImage("resumeInPause.png"));

    const LevelObject& car = level->levelObjects[level->carIndex];
    const engine::Vec2 held = car.mapPos;
    ASSERT_NO_FATAL_FAILURE(StandsStillUntilTheDriveRestarts(game, car));
    game.frames(10);
    EXPECT_TRUE(level->pedalHeld);
    EXPECT_NE(car.mapPos.x, held.x) << "the held pedal drives once the drive is back";
    game.touchUp(1, {pedal.x, pedal.y + 40.f});
}

// With the controls help open the back key only closes the help: no pause, and the drive runs
// on.
TEST_F(E2eWorld, BackKeyWithTheHelpOpenOnlyClosesTheHelp) {
    UnlockUpTo(2);
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day", 2);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    game.tap(GameSession::centreOf(*level->helpButton));
    game.frames(1);
    ASSERT_NE(level->controlsHelpLayer, nullptr);
    ASSERT_TRUE(level->controlsHelpLayer->isVisible());

    game.backKey();
    game.frames(2);
    EXPECT_FALSE(level->controlsHelpLayer->isVisible());
    EXPECT_FALSE(level->pauseLayer->isVisible());
    EXPECT_TRUE(level->isPlaying);
    EXPECT_TRUE(clsMain::GetIsStartedGame());
    const float clock = level->levelTime;
    game.frames(70);
    EXPECT_GT(level->levelTime, clock) << "the level clock runs on";

    game.backKey();
    game.frames(2);
    EXPECT_TRUE(level->pauseLayer->isVisible()) << "with the help closed, back pauses";
}

// Effects switched off in the pause layer silence the engine loop at once; switched on again,
// the loop comes back only once the car moves.
TEST_F(E2eWorld, EffectsOffSilencesTheEngineLoop) {
    UnlockUpTo(2);
    GameSession& game = Launch();
    GamePlay* level = PlayWorldOneLevel(game, "day", 2);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitForTheDrive(game, *level));
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    const engine::Vec2 pedal = level->PedalPosition();
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y + 30.f});
    game.frames(5);
    ASSERT_TRUE(clsMain::isCarSoundStarted);
    ASSERT_TRUE(audio.isEffectPlaying(clsMain::soundId)) << "the engine loop sounds while moving";

    game.tap(GameSession::centreOf(*level->pauseButton));
    game.frames(1);
    ASSERT_TRUE(game.tapImage("fx_off_pause.png"));
    EXPECT_FALSE(clsMain::IsSoundOn());
    EXPECT_FALSE(audio.isEffectPlaying(clsMain::soundId));
    ASSERT_TRUE(game.tapImage("resumeInPause.png"));
    game.frames(30);
    EXPECT_NE(level->levelObjects[level->carIndex].speed, 0.f);
    EXPECT_FALSE(audio.isEffectPlaying(clsMain::soundId)) << "moving with effects off is silent";

    // Effects on while the car stands: the loop waits for the car to move.
    game.touchUp(1, {pedal.x, pedal.y + 30.f});
    const LevelObject& car = level->levelObjects[level->carIndex];
    ASSERT_TRUE(game.framesUntil([&] { return car.speed == 0.f; }, 120));
    game.tap(GameSession::centreOf(*level->pauseButton));
    game.frames(1);
    ASSERT_TRUE(game.tapImage("fx_on_pause.png"));
    ASSERT_TRUE(game.tapImage("resumeInPause.png"));
    game.frames(10);
    EXPECT_TRUE(clsMain::IsSoundOn());
    EXPECT_FALSE(clsMain::isCarSoundStarted && audio.isEffectPlaying(clsMain::soundId));
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y + 30.f});
    game.frames(5);
    EXPECT_TRUE(audio.isEffectPlaying(clsMain::soundId)) << "moving again brings the loop back";
    game.touchUp(1, {pedal.x, pedal.y + 30.f});
}
