// The ghost of the best drive on the generated pack's levels: kept in the real store when a drive
// parks with a new best score, replayed frame by frame as the drive went, and refused when what
// is stored cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/InputDispatcher.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GhostDrive.h"
#include "gameplay/LoadingScreen.h"
#include "level/LevelObject.h"
#include "menus/layout/LayoutWorld.h"
#include "services/GhostStore.h"
#include "services/clsMain.h"

namespace {

struct Pose {
    engine::Vec2 at;
    float rotation = 0.f;
};

// Input given before a frame: the frame counted from the loading screen's, as the program
// counts a script's.
using Input = std::function<void(GamePlay& level, int frame)>;

// A finger on the pedal pushed to the top, lifted when the car is near the lot, and a second
// finger resting on the open road, which holds no control and changes nothing.
Input TouchDrive(int delay) {
    return [delay](GamePlay& level, int) {
        engine::InputDispatcher& input = engine::Director::instance().input();
        const auto pixel = [](engine::Vec2 design) {
            const engine::GLView& view = *engine::Director::instance().glView();
            const engine::Vec2 origin = view.visibleOrigin();
            const float scale = view.scale();
            return engine::Vec2{(design.x - origin.x) * scale,
                                view.frameSize().height - (design.y - origin.y) * scale};
        };
        const uint64_t k = level.driveFrames;
        const engine::Vec2 pedal = level.pedalRestPos;
        const engine::Vec2 road{level.visibleOrigin.x + level.visibleSize.width * 0.5f,
                                level.visibleOrigin.y + level.visibleSize.height * 0.5f};
        const LevelObject& car = level.levelObjects[level.carIndex];
        const LevelObject& lot = level.levelObjects[level.parkIndex];
        if (!clsMain::GetIsStartedGame()) {
            return;
        }
        if (k == static_cast<uint64_t>(delay) + 1) {
            input.touchBegan(1, pixel(pedal));
            input.touchBegan(2, pixel(road));
        } else if (k == static_cast<uint64_t>(delay) + 2) {
            input.touchMoved(1, pixel({pedal.x, pedal.y + 40.f}));
            input.touchMoved(2, pixel({road.x + 30.f, road.y}));
        } else if (level.pedalHeld && car.mapPos.x < lot.mapPos.x + 20.f) {
            input.touchEnded(1, pixel({pedal.x, pedal.y + 40.f}));
            input.touchEnded(2, pixel({road.x + 30.f, road.y}));
        }
    };
}

// The pack's proven drive of the level, its keys pressed at the frames the script names.
Input KeyDrive(const std::string& script) {
    auto events = std::make_shared<std::vector<ScriptEvent>>(parseScript(script).events);
    return [events](GamePlay& level, int frame) {
        for (const ScriptEvent& e : *events) {
            if (e.frame != static_cast<uint64_t>(frame)) {
                continue;
            }
            if (e.kind == ScriptEvent::Kind::Tap) {
                // The drive dismisses the panel its level opens with.
                if (level.rateUsPanel != nullptr && level.rateUsPanel->isVisible()) {
                    level.RateUsNotNow(nullptr);
                } else if (level.promoPanel != nullptr && level.promoPanel->isVisible()) {
                    level.CloseAd(nullptr);
                }
                continue;
            }
            if (e.kind != ScriptEvent::Kind::Key) {
                continue;
            }
            const DrivingInput::Control control = e.file == "up" ? DrivingInput::Control::Forward
                                                  : e.file == "down" ? DrivingInput::Control::Back
                                                  : e.file == "left" ? DrivingInput::Control::Left
                                                                     : DrivingInput::Control::Right;
            level.drivingInput.Set(control, e.pressed);
        }
    };
}

std::string PackDrive(const std::string& name) {
    return engine::FileUtils::instance()
        .readBesideResources("solutions/" + name + ".script")
        .value_or("");
}

}  // namespace

class GhostDrives : public ::testing::Test, protected LayoutGame {
protected:
    void TearDown() override { StopLayoutGame(); }

    // Opens the level through the loading screen, as a direct open does (the card held for a
    // player to read adds nothing here); frame 0 draws the loading screen.
    GamePlay* OpenThroughLoading(int world, int level, const char* driveIn) {
        clsMain::SetCurrentWorld(world);
        clsMain::SetCurrentLevel(level);
        clsMain::SetCurrentDriveIn(driveIn);
        clsMain::SetIsStartedGame(false);
        clsMain::SetLoadKey("GamePlay");
        engine::Director::instance().reset();
        engine::Director::instance().runWithScene(LoadingScreen::sceneAtOnce());
        frame_ = 0;
        // The loading screen shows for a frame, builds the level on the next, and the level
        // runs from the third on.
        for (int i = 0; i < 3; ++i) {
            Step(nullptr, nullptr);
        }
        return GamePlay::Current();
    }

    void Step(GamePlay* level, const Input& input) {
        if (level != nullptr && input) {
            input(*level, frame_);
        }
        Frames(1);
        ++frame_;
    }

    // Plays the level until it parks, and the car's pose after each frame of the drive.
    std::vector<Pose> Drive(GamePlay& level, const Input& input, int limit = 3000) {
        std::vector<Pose> poses;
        const LevelObject& car = level.levelObjects[level.carIndex];
        // By night the drive starts on the level's first frame, before the test holds the
        // level: no input has reached the car yet, so it stood where it stands now.
        while (poses.size() < level.driveFrames) {
            poses.push_back({car.mapPos, car.basic.sprite->rotation()});
        }
        while (!level.levelCompleted && frame_ < limit) {
            Step(&level, input);
            if (level.driveFrames > poses.size()) {
                poses.push_back({car.mapPos, car.basic.sprite->rotation()});
            }
        }
        return poses;
    }

    void UntilStarted(GamePlay& level) {
        while (!clsMain::GetIsStartedGame() && frame_ < 1000) {
            // The player dismisses the panel some levels open with.
            if (level.rateUsPanel != nullptr && level.rateUsPanel->isVisible()) {
                level.RateUsNotNow(nullptr);
            } else if (level.promoPanel != nullptr && level.promoPanel->isVisible()) {
                level.CloseAd(nullptr);
            }
            Step(&level, nullptr);
        }
        ASSERT_TRUE(clsMain::GetIsStartedGame());
    }

    int frame_ = 0;
};

struct GhostCase {
    const char* name;
    FrameSize size;
    int world, level;
    const char* driveIn;
    bool touch;  // a drive by fingers on the screen, else the pack's drive by keys
};

class GhostReplay : public GhostDrives, public ::testing::WithParamInterface<GhostCase> {
protected:
    void SetUp() override { StartAt(GetParam().size); }
};

// The drive that parks is kept in the store, compact; the next play of the level works it out
// again and its ghost stands, frame by frame, exactly where the car stood in the kept drive. It
// is drawn under the car, is none of the level's objects and never ends the level.
TEST_P(GhostReplay, KeepsTheParkedDriveAndReplaysItFrameByFrame) {
    const GhostCase& c = GetParam();
    const std::string name =
        std::to_string(c.world) + "-" + std::to_string(c.level) + "-" + c.driveIn;
    const Input input = c.touch ? TouchDrive(0) : KeyDrive(PackDrive(name));
    if (!c.touch && PackDrive(name).empty()) {
        GTEST_SKIP() << "the pack holds no drive for " << name;
    }
    GamePlay* level = OpenThroughLoading(c.world, c.level, c.driveIn);
    ASSERT_NE(level, nullptr);
    const std::vector<Pose> driven = Drive(*level, input);
    ASSERT_TRUE(level->levelCompleted) << name << " did not park";
    ASSERT_EQ(level->crashCount, 0);
    Frames(2);  // the result sequence's first frame stores it

    const std::optional<std::string> kept = GhostStore::Kept(c.world, c.driveIn, c.level);
    ASSERT_TRUE(kept.has_value());
    EXPECT_LE(kept->size(), GhostStore::kMaxBytes);
    const ParsedScript parsed = parseScript(*kept);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    for (const ScriptEvent& e : parsed.events) {
        // Only the fingers that held a control are kept, and the keys by their own names.
        EXPECT_NE(e.id, 2) << formatScriptEvent(e);
        EXPECT_TRUE(e.kind == ScriptEvent::Kind::Key || e.id == 1) << formatScriptEvent(e);
    }
    EXPECT_EQ(
        std::count_if(parsed.events.begin(), parsed.events.end(),
                      [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Key; }) > 0,
        !c.touch);

    level = OpenThroughLoading(c.world, c.level, c.driveIn);
    ASSERT_NE(level, nullptr);
    const size_t objects = level->levelObjects.size();
    UntilStarted(*level);
    ASSERT_EQ(level->ghostTrack.size(), driven.size());
    for (size_t k = 0; k < driven.size(); ++k) {
        const GhostPose& ghost = level->ghostTrack[k];
        if (ghost.mapPos.x != driven[k].at.x || ghost.mapPos.y != driven[k].at.y ||
            ghost.rotation != driven[k].rotation) {
            ADD_FAILURE() << "frame " << k << ": ghost at (" << ghost.mapPos.x << ", "
                          << ghost.mapPos.y << ") turned " << ghost.rotation << ", the drive at ("
                          << driven[k].at.x << ", " << driven[k].at.y << ") turned "
                          << driven[k].rotation;
            break;
        }
    }
    ASSERT_NE(level->ghostCar, nullptr);
    const engine::Sprite* car = level->levelObjects[level->carIndex].basic.sprite;
    EXPECT_LT(level->ghostCar->opacity(), 255);
    EXPECT_LT(level->ghostCar->zOrder(), car->zOrder());
    EXPECT_EQ(level->ghostCar->parent(), car->parent());

    // The player waits; the ghost drives on its own, parks and stays, and nothing ends.
    for (size_t k = 1; k < driven.size() + 60; ++k) {
        Step(level, nullptr);
        // The drive's first frame ran as it started.
        const Pose& at = driven[std::min(k, driven.size() - 1)];
        const engine::Vec2 offset = car->position() - level->levelObjects[level->carIndex].mapPos;
        const engine::Vec2 shown = level->ghostCar->position() - offset;
        // Placed at the car's own offset, the pose comes back to within rounding.
        if (std::abs(shown.x - at.at.x) > 1e-3f || std::abs(shown.y - at.at.y) > 1e-3f) {
            ADD_FAILURE() << "ghost shown at (" << shown.x << ", " << shown.y << ") after " << k
                          << " frames, its drive at (" << at.at.x << ", " << at.at.y << ")";
            break;
        }
    }
    EXPECT_EQ(level->levelObjects.size(), objects);
    EXPECT_FALSE(level->levelCompleted);
    EXPECT_EQ(level->crashCount, 0);
    EXPECT_TRUE(level->isPlaying);
}

INSTANTIATE_TEST_SUITE_P(Drives, GhostReplay,
                         ::testing::Values(GhostCase{"touch", {800, 480}, 1, 1, "day", true},
                                           GhostCase{"keys", {2400, 1080}, 1, 3, "day", false},
                                           GhostCase{"night", {2048, 1536}, 2, 4, "night", false}),
                         [](const auto& param) { return std::string(param.param.name); });

class GhostKeeping : public GhostDrives {
protected:
    void SetUp() override { StartAt({800, 480}); }
};

// Only a new best score replaces the kept drive: a slower park scores less and leaves it.
TEST_F(GhostKeeping, OnlyANewBestScoreReplacesTheKeptDrive) {
    GamePlay* level = OpenThroughLoading(1, 1, "day");
    ASSERT_NE(level, nullptr);
    Drive(*level, TouchDrive(0));
    ASSERT_TRUE(level->levelCompleted);
    Frames(2);
    const std::optional<std::string> first = GhostStore::Kept(1, "day", 1);
    ASSERT_TRUE(first.has_value());

    level = OpenThroughLoading(1, 1, "day");
    Drive(*level, TouchDrive(120));
    ASSERT_TRUE(level->levelCompleted);
    Frames(2);
    EXPECT_LT(level->score1 + level->score2 + level->score3,
              clsMain::ToInt(clsMain::GetLevelDataArray("world1day", "1")[1]));
    EXPECT_EQ(GhostStore::Kept(1, "day", 1), first);
}

// With GHOST off the drive is still kept, but no ghost is shown.
TEST_F(GhostKeeping, TheSwitchOffShowsNoGhost) {
    GamePlay* level = OpenThroughLoading(1, 1, "day");
    ASSERT_NE(level, nullptr);
    Drive(*level, TouchDrive(0));
    Frames(2);
    ASSERT_TRUE(GhostStore::Kept(1, "day", 1).has_value());
    GhostStore::SetShown(false);
    level = OpenThroughLoading(1, 1, "day");
    UntilStarted(*level);
    EXPECT_EQ(level->ghostCar, nullptr);
    EXPECT_TRUE(level->ghostTrack.empty());
    GhostStore::SetShown(true);
    level = OpenThroughLoading(1, 1, "day");
    UntilStarted(*level);
    EXPECT_NE(level->ghostCar, nullptr);
}

// Whatever is found under the level's key that is no drive that parks here shows no ghost,
// says why in one log line, and the level plays on as without one.
TEST_F(GhostKeeping, ABadStoredDriveIsRefused) {
    std::string oversized;
    while (oversized.size() <= GhostStore::kMaxBytes) {
        oversized += "1 key up press\n";
    }
    struct Case {
        const char* what;
        std::string stored;
    };
    const Case cases[] = {
        {"too large", oversized},
        {"no script", "hello there\n"},
        {"a tap on a picture", "5 tap @play.png\n"},
        {"a finger on a picture", "5 down 1 @accObject.png\n"},
        {"the back key", "5 back\n"},
        {"a screenshot", "5 screenshot ghost.png\n"},
        {"past the longest drive", "999999 key up press\n"},
        {"a number that is none", "5 down 1 nan 30\n"},
        {"a drive that parks nowhere", "0 key up press\n30 key up release\n"},
        {"no drive at all", "0 key left press\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsMain::SaveData(GhostStore::KeyFor(1, "day", 1), c.stored);
        logLines_.clear();
        GamePlay* level = OpenThroughLoading(1, 1, "day");
        ASSERT_NE(level, nullptr);
        UntilStarted(*level);
        EXPECT_EQ(level->ghostCar, nullptr);
        EXPECT_TRUE(level->ghostTrack.empty());
        EXPECT_EQ(std::count_if(logLines_.begin(), logLines_.end(),
                                [](const std::string& l) { return l.rfind("GHOST", 0) == 0; }),
                  1);
        // The player's own drive is untouched.
        const engine::Vec2 start = level->levelObjects[level->carIndex].mapPos;
        level->drivingInput.Set(DrivingInput::Control::Forward, true);
        Frames(10);
        level->drivingInput.Set(DrivingInput::Control::Forward, false);
        EXPECT_NE(level->levelObjects[level->carIndex].mapPos.x, start.x);
    }
}
