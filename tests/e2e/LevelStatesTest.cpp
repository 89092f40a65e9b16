// The level scene where the back key, a pause, the help or a sound switch meets another state,
// played on levels of the generated pack.
#include <optional>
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
using Part = LevelView::Part;

engine::Vec2 PedalOf(const LevelView& level) {
    return level.part(Part::Pedal)->position();
}

bool Shows(const LevelView& level, Part part) {
    const engine::Node* node = level.part(part);
    return node != nullptr && node->isVisibleInTree();
}

bool CrashThreeTimes(GameSession& game, const LevelFace& face) {
    const LevelView level = face.view();
    for (int crash = 1; crash <= 3; ++crash) {
        if (!WaitForTheDrive(game, face)) {
            return false;
        }
        const engine::Vec2 pedal = PedalOf(level);
        game.touchDown(1, pedal);
        game.frames(1);
        game.touchMove(1, {pedal.x, pedal.y - 60.f});
        if (!game.framesUntil([&] { return level.crashes() == crash; }, 900)) {
            return false;
        }
        game.touchUp(1, {pedal.x, pedal.y - 60.f});
        game.frames(1);
        if (!game.framesUntil([&] { return !level.crashing() || level.failed(); }, 600)) {
            return false;
        }
    }
    return game.framesUntil([&] { return Shows(level, Part::FailedPanel); }, 300);
}

// The level's own record and the next level's, as stored.
std::vector<std::string> Stored(const std::string& level) {
    return clsMain::GetLevelDataArray("world1day", level);
}

engine::Vec2 CarOnScreen(const LevelView& level) {
    return level.carObject()->basic.sprite->position();
}

// A finger on the pedal pushes it up and keeps it there for a few frames.
void HoldPedalUp(GameSession& game, engine::Vec2 pedal) {
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y + 40.f});
    game.frames(5);
}

// Drives world 1's first level by day with a finger holding the pedal up, then presses the back
// key and lets the pause come up. The level, or nullopt (with the failure said) when a step of
// the way does not happen.
std::optional<LevelFace> PauseWithThePedalHeld(GameSession& game, engine::Vec2& pedal) {
    std::optional<LevelFace> level = PlayWorldOneLevel(game, "day");
    if (!level || !WaitForTheDrive(game, *level)) {
        ADD_FAILURE() << "the drive of world 1's first level never started";
        return std::nullopt;
    }
    pedal = PedalOf(level->view());
    HoldPedalUp(game, pedal);
    if (!level->view().pedalHeld()) {
        ADD_FAILURE() << "the finger on the pedal does not hold it";
        return std::nullopt;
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
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day");
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    ASSERT_TRUE(CrashThreeTimes(game, *face));
    const std::vector<std::string> before = Stored("2");
    const std::vector<std::string> record = Stored("1");
    const float clock = level.seconds();

    game.backKey();
    game.frames(2);
    EXPECT_FALSE(Shows(level, Part::PauseLayer));
    EXPECT_FALSE(game.tapImage("resumeInPause.png"));
    EXPECT_FALSE(game.tapImage("rate_pause.png"));
    game.frames(180);
    EXPECT_FALSE(level.live());
    EXPECT_TRUE(Shows(level, Part::FailedPanel));
    EXPECT_EQ(level.crashes(), 3);
    EXPECT_FLOAT_EQ(level.seconds(), clock);
    EXPECT_EQ(Stored("2"), before);
    EXPECT_EQ(Stored("1"), record) << "no score for a failed level";
}

// On the parked panel the back key neither pauses nor lets the drive run again behind it, so
// the completion music is asked for once.
TEST_F(E2eWorld, BackKeyOnTheParkedPanelChangesNothing) {
    SoundLog sounds;
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day");
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    ASSERT_TRUE(WaitForTheDrive(game, *face));
    ASSERT_TRUE(DriveIntoTheLot(game, *face));
    game.backKey();
    game.frames(2);
    EXPECT_FALSE(Shows(level, Part::PauseLayer));
    ASSERT_TRUE(game.framesUntil([&] { return level.resultCounted(); }, 900));
    game.backKey();
    game.frames(120);
    EXPECT_FALSE(Shows(level, Part::PauseLayer));
    EXPECT_FALSE(level.live());
    EXPECT_TRUE(Shows(level, Part::CompletePanel));
    EXPECT_EQ(sounds.count("final_winner.ogg"), 1);
}

// On the last level of world 1 the map follows the car; after Back and Resume the car, the map
// and the view are where they were, and the drive goes on from there.
TEST_F(E2eWorld, BackAndResumeKeepTheCarAndTheMapWhereTheyWere) {
    UnlockUpTo(20);
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day", 20);
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    ASSERT_TRUE(WaitForTheDrive(game, *face));
    const engine::Vec2 start = MapOffset();

    // Drive on until the map has scrolled, then let the car come to rest.
    const engine::Vec2 pedal = PedalOf(level);
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y + 60.f});
    ASSERT_TRUE(game.framesUntil([&] { return MapOffset().x != start.x; }, 300))
        << "car " << CarOnScreen(level).x << "," << CarOnScreen(level).y << " crashes "
        << level.crashes() << " speed " << level.carObject()->speed;
    game.frames(10);
    game.touchUp(1, {pedal.x, pedal.y - 60.f});
    const LevelObject& car = *level.carObject();
    ASSERT_TRUE(game.framesUntil([&] { return car.speed == 0.f && !level.pedalHeld(); }, 120));
    ASSERT_EQ(level.crashes(), 0);
    const engine::Vec2 map = MapOffset();
    const engine::Vec2 onScreen = CarOnScreen(level);
    const engine::Vec2 mapPos = car.mapPos;
    ASSERT_NE(map.x, start.x);

    game.backKey();
    game.frames(2);
    ASSERT_TRUE(game.tapImage("resumeInPause.png"));
    ASSERT_TRUE(game.framesUntil([&] { return clsMain::GetIsStartedGame(); }, 600));
    game.frames(2);
    EXPECT_FLOAT_EQ(MapOffset().x, map.x);
    EXPECT_FLOAT_EQ(MapOffset().y, map.y);
    EXPECT_FLOAT_EQ(CarOnScreen(level).x, onScreen.x);
    EXPECT_FLOAT_EQ(CarOnScreen(level).y, onScreen.y);
    EXPECT_FLOAT_EQ(car.mapPos.x, mapPos.x);
    EXPECT_FLOAT_EQ(car.mapPos.y, mapPos.y);

    // Reversing on keeps the car on screen: the map follows it from where it stood.
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y - 60.f});
    game.frames(30);
    const engine::Vec2 origin = engine::Director::instance().glView()->visibleOrigin();
    const engine::Size size = engine::Director::instance().glView()->visibleSize();
    const engine::Vec2 now = level.part(Part::Map)->convertToWorldSpace(CarOnScreen(level));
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
    const std::optional<LevelFace> face = PauseWithThePedalHeld(game, pedal);
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    game.touchUp(1, {pedal.x, pedal.y + 40.f});
    game.frames(2);
    EXPECT_FALSE(level.pedalHeld());
    ASSERT_TRUE(game.tapImage("resumeInPause.png"));

    const LevelObject& car = *level.carObject();
    ASSERT_NO_FATAL_FAILURE(StandsStillUntilTheDriveRestarts(game, car));
    EXPECT_TRUE(game.framesUntil([&] { return car.speed == 0.f; }, 60))
        << "the released pedal eases back and the car stops";
    game.frames(60);
    EXPECT_EQ(car.speed, 0.f);
    EXPECT_EQ(level.crashes(), 0);
}

// A finger held on the pedal through the back key's pause moves nothing until the drive
// restarts; then it drives again.
TEST_F(E2eWorld, AHeldPedalWaitsForTheDriveToRestart) {
    GameSession& game = Launch();
    engine::Vec2 pedal;
    const std::optional<LevelFace> face = PauseWithThePedalHeld(game, pedal);
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    ASSERT_TRUE(game.tapImage("resumeInPause.png"));

    const LevelObject& car = *level.carObject();
    const engine::Vec2 held = car.mapPos;
    ASSERT_NO_FATAL_FAILURE(StandsStillUntilTheDriveRestarts(game, car));
    game.frames(10);
    EXPECT_TRUE(level.pedalHeld());
    EXPECT_NE(car.mapPos.x, held.x) << "the held pedal drives once the drive is back";
    game.touchUp(1, {pedal.x, pedal.y + 40.f});
}

// With the controls help open the back key only closes the help: no pause, and the drive runs
// on.
TEST_F(E2eWorld, BackKeyWithTheHelpOpenOnlyClosesTheHelp) {
    UnlockUpTo(2);
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day", 2);
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    ASSERT_TRUE(WaitForTheDrive(game, *face));
    game.tap(GameSession::centreOf(*level.part(Part::HelpButton)));
    game.frames(1);
    ASSERT_NE(level.part(Part::ControlsHelp), nullptr);
    ASSERT_TRUE(level.part(Part::ControlsHelp)->isVisible());

    game.backKey();
    game.frames(2);
    EXPECT_FALSE(level.part(Part::ControlsHelp)->isVisible());
    EXPECT_FALSE(level.part(Part::PauseLayer)->isVisible());
    EXPECT_TRUE(level.live());
    EXPECT_TRUE(clsMain::GetIsStartedGame());
    const float clock = level.seconds();
    game.frames(70);
    EXPECT_GT(level.seconds(), clock) << "the level clock runs on";

    game.backKey();
    game.frames(2);
    EXPECT_TRUE(level.part(Part::PauseLayer)->isVisible()) << "with the help closed, back pauses";
}

// Effects switched off in the pause layer silence the engine loop at once; switched on again,
// the loop comes back only once the car moves.
TEST_F(E2eWorld, EffectsOffSilencesTheEngineLoop) {
    UnlockUpTo(2);
    GameSession& game = Launch();
    const std::optional<LevelFace> face = PlayWorldOneLevel(game, "day", 2);
    ASSERT_TRUE(face);
    const LevelView level = face->view();
    ASSERT_TRUE(WaitForTheDrive(game, *face));
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    const engine::Vec2 pedal = PedalOf(level);
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y + 30.f});
    game.frames(5);
    ASSERT_TRUE(clsMain::isCarSoundStarted);
    ASSERT_TRUE(audio.isEffectPlaying(clsMain::soundId)) << "the engine loop sounds while moving";

    game.tap(GameSession::centreOf(*level.part(Part::PauseButton)));
    game.frames(1);
    ASSERT_TRUE(game.tapImage("fx_off_pause.png"));
    EXPECT_FALSE(clsMain::IsSoundOn());
    EXPECT_FALSE(audio.isEffectPlaying(clsMain::soundId));
    ASSERT_TRUE(game.tapImage("resumeInPause.png"));
    game.frames(30);
    EXPECT_NE(level.carObject()->speed, 0.f);
    EXPECT_FALSE(audio.isEffectPlaying(clsMain::soundId)) << "moving with effects off is silent";

    // Effects on while the car stands: the loop waits for the car to move.
    game.touchUp(1, {pedal.x, pedal.y + 30.f});
    const LevelObject& car = *level.carObject();
    ASSERT_TRUE(game.framesUntil([&] { return car.speed == 0.f; }, 120));
    game.tap(GameSession::centreOf(*level.part(Part::PauseButton)));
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
