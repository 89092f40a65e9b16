/*
 * Drives a real GamePlay level frame by frame and checks what the frame update does to the car,
 * the map, the clock, the crash banner and the wheels. A test installs a level file and opens it,
 * sets the pedal or writes the level's fields directly, runs frames, then reads the level and
 * clsMain back. The drive must have started before the pedal or the clock has an effect, which by
 * night takes one frame. Tests that open several levels in a loop close each one before the next,
 * while the recorded sounds live on in the fixture until cleared.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "GameplayWorld.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// Scans from the front, so the first object with the id wins, and gives -1 when none has it. Some
// callers index levelObjects with the result unchecked, so they must ask for an id that their
// level file holds.
int IndexOf(const GamePlay& level, const std::string& id) {
    for (size_t i = 0; i < level.levelObjects.size(); ++i) {
        if (level.levelObjects[i].record.id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// By night the drive starts on the first frame, so most cases here drive at night.
class FrameUpdate : public GameplayWorld {
protected:
    // Installs the fixture as the file of world 2, level 1 and opens that same pair; the two must
    // agree or another file would be loaded. gtest's fatal assertions need a void function, so
    // this one only records a failure and each caller asserts on the pointer again before using
    // it.
    GamePlay* Drive(const char* fixture, const char* driveIn = "night") {
        UseLevel(fixture, 2, 1);
        GamePlay* level = Open(2, 1, driveIn);
        EXPECT_NE(level, nullptr);
        return level;
    }

    // Holds the pedal up until the car crashes; false when it never does.
    bool DriveIntoCrash(GamePlay& level, int limit = 120) {
        for (int i = 0; i < limit && !level.crashing; ++i) {
            // The pedal is pushed again before every frame because a crash puts it back at rest,
            // so one push would not last into the next drive.
            HoldPedal(level, 30.f);
            Frames(1);
        }
        return level.crashing;
    }

    // The limit keeps a banner that never ends from hanging the run. The fatal assertion leaves
    // only this helper; the calling test goes on to its own checks.
    static void UntilCrashEnds(GamePlay& level, int limit = 400) {
        for (int i = 0; i < limit && level.crashing; ++i) {
            Frames(1);
        }
        ASSERT_FALSE(level.crashing);
    }
};

TEST_F(FrameUpdate, DayOpensOnTheLotWaitsAndGlidesToTheCar) {
    GamePlay* level = Drive("basic.xml", "day");
    ASSERT_NE(level, nullptr);
    const engine::Vec2 lot = clsMain::GetParkPos();
    // By day the map first rests on the lot for a second, and these 50 frames must still fall
    // within that wait.
    Frames(50);
    EXPECT_FALSE(clsMain::GetIsStartedGame());
    EXPECT_EQ(clsMain::GetMapX(), lot.x);
    EXPECT_EQ(clsMain::GetMapY(), lot.y);
    EXPECT_EQ(CountSounds("engineStart.ogg"), 0);
    UntilStarted();
    EXPECT_EQ(clsMain::GetMapX(), clsMain::GetCarPos().x);
    EXPECT_EQ(clsMain::GetMapY(), clsMain::GetCarPos().y);
    EXPECT_TRUE(level->engineStarted);
    EXPECT_EQ(CountSounds("engineStart.ogg"), 1);
    // The middle of the 800 x 480 screen: once the map has glided to the car, the car is drawn at
    // its centre.
    EXPECT_EQ(Car(*level).basic.sprite->position(), (engine::Vec2{400.f, 240.f}));
}

TEST_F(FrameUpdate, NightStartsOnTheFirstFrame) {
    GamePlay* level = Drive("basic.xml");
    ASSERT_NE(level, nullptr);
    Frames(1);
    EXPECT_TRUE(clsMain::GetIsStartedGame());
    EXPECT_EQ(CountSounds("engineStart.ogg"), 1);
}

// The car parks only standing still with every corner strictly inside the lot.
TEST_F(FrameUpdate, ParksOnlyWhenStillAndFullyInside) {
    struct Case {
        const char* name;
        float x;  // car centre in map coordinates (the lot spans 100 to 200)
        float pedal;
        bool parked;
    };
    // The car is 60 long, so at 150 it covers 120 to 180, inside the lot. At 115 it covers 85 to
    // 145 and sticks out past 100 on the left. The third case differs from the first only in the
    // pedal, so speed alone must prevent the parking.
    const Case cases[] = {
        {"still inside", 150.f, 0.f, true},
        {"one side outside", 115.f, 0.f, false},
        {"moving inside", 150.f, 20.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamePlay* level = Drive("basic.xml");
        ASSERT_NE(level, nullptr);
        Frames(1);
        // The sounds outlast CloseLevel, so without this the win sound of the first case would be
        // counted in the later ones, which expect none.
        sounds_.clear();
        Car(*level).mapPos = {c.x, 250.f};
        if (c.pedal != 0.f) {
            HoldPedal(*level, c.pedal);
        }
        Frames(1);
        EXPECT_EQ(level->levelCompleted, c.parked);
        EXPECT_EQ(level->isPlaying, !c.parked);
        EXPECT_EQ(CountSounds("final_winner.ogg"), c.parked ? 1 : 0);
        // A car that is partly inside, or inside but moving, still counts as being on the lot
        // without completing the level.
        if (!c.parked) {
            EXPECT_TRUE(level->onParkingLot);
        }
        CloseLevel();
    }
}

TEST_F(FrameUpdate, DrivingOverADriveOverObjectNeverCrashes) {
    GamePlay* level = Drive("driveover.xml");
    ASSERT_NE(level, nullptr);
    // A pushed pedal drives the car towards smaller x, so progress shows as a falling x.
    const float startX = Car(*level).mapPos.x;
    for (int i = 0; i < 50; ++i) {
        HoldPedal(*level, 30.f);
        Frames(1);
        // Checked in every frame, since a crash that came and went would not show in the flag
        // after the loop.
        ASSERT_FALSE(level->crashing) << "frame " << i;
    }
    // The car has passed right over the puddle (centre 320).
    EXPECT_LT(Car(*level).mapPos.x, 290.f);
    EXPECT_LT(Car(*level).mapPos.x, startX);
    EXPECT_EQ(level->crashCount, 0);
}

// However the car is turned and however deep it went in, a car whose outline overlaps an
// obstacle's has crashed: a turned car, or one deep in on both axes, once passed unseen.
TEST_F(FrameUpdate, EveryOverlapIsACrash) {
    const char* const obstacles[] = {"parked", "cone", "wall"};
    const float headings[] = {0.f, 30.f, 45.f, 69.f, 78.f, 90.f, 135.f};
    const float depths[] = {0.5f, 5.f, 11.f, 30.f};
    for (const char* obstacle : obstacles) {
        // The stream is a temporary that closes at the end of this statement, so the file is fully
        // written before Open reads it. Each obstacle overwrites the file of the one before.
        std::ofstream(root_ / "480" / GamePlay::LevelFilePath(2, 1))
            << "<level><obj id=\"lot\" x=\"100\" y=\"60\" rot=\"0\"/><obj id=\"" << obstacle
            << "\" x=\"280\" y=\"230\" rot=\"0\"/><obj id=\"car\" x=\"600\" y=\"300\" "
               "rot=\"0\"/></level>";
        for (const float heading : headings) {
            for (const float depth : depths) {
                char trace[80];
                std::snprintf(trace, sizeof trace, "%s, heading %.0f, %.1f px deep", obstacle,
                              heading, depth);
                SCOPED_TRACE(trace);
                GamePlay* level = Open(2, 1, "night");
                ASSERT_NE(level, nullptr);
                LevelObject& car = Car(*level);
                // The heading is set before the frame runs, and the outline is read only after it,
                // so the points used below belong to the turned car. The car still stands far from
                // the obstacle, hence no crash yet.
                car.basic.sprite->setRotation(heading);
                Frames(1);
                ASSERT_FALSE(level->crashing);
                // The car's outline point furthest left goes `depth` past the obstacle's right
                // side, level with the obstacle's middle.
                const PolygonObj& target = level->levelObjects[IndexOf(*level, obstacle)].polygon;
                const auto [low, high] =
                    std::minmax_element(target.points.begin(), target.points.end(),
                                        [](const Vector& a, const Vector& b) { return a.x < b.x; });
                const float right = high->x;
                // The mean of the corners' y values, summed with each share already divided by the
                // number of corners.
                float middle = 0.f;
                for (const Vector& v : target.points) {
                    middle += v.y / static_cast<float>(target.points.size());
                }
                // Taken as a copy, so the tip keeps its place from before the move whatever later
                // happens to the car's outline.
                const Vector tip =
                    *std::min_element(car.polygon.points.begin(), car.polygon.points.end(),
                                      [](const Vector& a, const Vector& b) { return a.x < b.x; });
                // Guards against an outline without width, for which a depth past its right side
                // would mean nothing.
                ASSERT_LT(low->x, right);
                // Moves the whole car so that its tip lands at right - depth. With right at 320,
                // depth 5 and the tip at 570, the car shifts by -255 and the tip ends at 315, 5
                // inside.
                car.mapPos.x += right - depth - tip.x;
                car.mapPos.y += middle - tip.y;
                Frames(2);
                EXPECT_EQ(level->crashCount, 1);
                EXPECT_EQ(level->crashObjectIndex, IndexOf(*level, obstacle));
                CloseLevel();
            }
        }
    }
}

TEST_F(FrameUpdate, CrashFreezesTheCarAndRunsTheBanner) {
    GamePlay* level = Drive("crash.xml");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(DriveIntoCrash(*level));
    LevelObject& car = Car(*level);
    EXPECT_EQ(level->crashCount, 1);
    EXPECT_EQ(level->crashObjectIndex, IndexOf(*level, "wall"));
    EXPECT_EQ(car.speed, 0.f);
    EXPECT_TRUE(level->crashShadow->isVisible());
    EXPECT_TRUE(level->crashObj->isVisible());
    EXPECT_EQ(CountSounds("crash.ogg"), 1);
    EXPECT_EQ(car.basic.sprite->texture()->source(), "carTexture/damaged/Model1_Green_1.png");

    // The banner comes in, stands for a second and leaves; the car stays frozen, the clock
    // stands still.
    const float clock = level->levelTime;
    const engine::Vec2 crashedAt = car.mapPos;
    bool reachedMiddle = false;
    for (int i = 0; i < 400 && level->crashing; ++i) {
        // Pushing the pedal throughout shows that a crashed car ignores it and that each frame
        // returns the pedal to rest.
        HoldPedal(*level, 30.f);
        Frames(1);
        // The frame that ends the crash also moves the car back along its path, so the frozen
        // position holds only while the flag is still set.
        if (level->crashing) {
            EXPECT_EQ(car.mapPos, crashedAt);
            EXPECT_EQ(level->pedal->position(), level->pedalRestPos);
        }
        // The banner is at its middle place for only part of the sequence, so a single sighting in
        // any frame is remembered.
        reachedMiddle = reachedMiddle || level->crashObj->position() == level->crashObjMidPos;
    }
    EXPECT_TRUE(reachedMiddle);
    EXPECT_FALSE(level->crashing);
    EXPECT_EQ(level->levelTime, clock);
    EXPECT_FALSE(level->crashShadow->isVisible());
    EXPECT_EQ(level->crashObj->position(), level->crashObjStartPos);
    EXPECT_EQ(CountSounds("sfx_scroll3.ogg"), 2);
}

// After the banner the car stands at the first recorded point more than half its width back.
TEST_F(FrameUpdate, CrashPutsTheCarBackAboutHalfItsWidth) {
    GamePlay* level = Drive("crash.xml");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(DriveIntoCrash(*level));
    const LevelObject& car = Car(*level);
    const engine::Vec2 crashedAt = car.mapPos;
    // Copied before the banner ends, because the rewind shortens the level's own history.
    const std::vector<engine::Vec2> path = level->historyCarPos;
    const std::vector<float> mapX = level->historyMapX;
    UntilCrashEnds(*level);

    // The crash frame itself is not recorded, so the way back starts one step (about 3.1)
    // behind the crash point.
    const float back = car.mapPos.x - crashedAt.x;
    EXPECT_GT(back, 30.f);
    EXPECT_LT(back, 30.f + 2 * 3.2f);
    const auto recorded = std::find(path.begin(), path.end(), car.mapPos);
    // Must hold before the subtraction below: with no match the index would lie past the end of
    // mapX.
    ASSERT_NE(recorded, path.end());
    EXPECT_EQ(clsMain::GetMapX(), mapX[recorded - path.begin()]);
    EXPECT_EQ(car.basic.sprite->rotation(), 0.f);
    // Ten steps of about 3.1 make 31, the first total above 30, so the ten points newer than the
    // restored one are gone from the history.
    EXPECT_EQ(level->historyCarPos.size(), path.size() - 10);
}

TEST_F(FrameUpdate, RewindRestoresTheRecordedPoint) {
    struct Case {
        int entries;  // recorded points 10 apart along x
        int restored;
    };
    // The distance counts from the newest point and must exceed 30, half the car's width. With 11
    // points the newest is at 100: point 7 at 70 is exactly 30 away and not enough, point 6 at 60
    // is 40 away and is taken. With 3 points the furthest is only 20 away, so the oldest, 0,
    // serves; a single point is its own answer.
    for (const Case c : {Case{11, 6}, Case{3, 0}, Case{1, 0}}) {
        GamePlay* level = Drive("basic.xml");
        ASSERT_NE(level, nullptr);
        // The four histories run in parallel, one entry each per point, so they must grow
        // together. Their different factors make a value taken from another list or index show up.
        for (int i = 0; i < c.entries; ++i) {
            level->historyCarPos.push_back({10.f * i, 5.f});
            level->historyCarAngle.push_back(2.f * i);
            level->historyMapX.push_back(-3.f * i);
            level->historyMapY.push_back(7.f * i);
        }
        level->crashing = true;
        level->SetToPrevPos();
        const int j = c.restored;
        EXPECT_EQ(Car(*level).mapPos, (engine::Vec2{10.f * j, 5.f}));
        EXPECT_EQ(Car(*level).basic.sprite->rotation(), 2.f * j);
        EXPECT_EQ(clsMain::GetMapX(), -3.f * j);
        EXPECT_EQ(clsMain::GetMapY(), 7.f * j);
        CloseLevel();
    }
}

TEST_F(FrameUpdate, ThreeCrashesFailTheLevel) {
    GamePlay* level = Drive("crash.xml");
    ASSERT_NE(level, nullptr);
    struct After {
        bool left, middle, right;
    };
    // The life icons go out from right to left, one per crash.
    const After icons[] = {{true, true, false}, {true, false, false}, {false, false, false}};
    for (int crash = 1; crash <= 3; ++crash) {
        SCOPED_TRACE(crash);
        ASSERT_TRUE(DriveIntoCrash(*level));
        EXPECT_EQ(Car(*level).basic.sprite->texture()->source(),
                  "carTexture/damaged/Model1_Green_" + std::to_string(crash) + ".png");
        // Even the third crash does not fail the level at once; that comes when its banner has
        // ended.
        EXPECT_FALSE(level->levelFailed);
        UntilCrashEnds(*level);
        EXPECT_EQ(level->crashCount, crash);
        EXPECT_EQ(level->lifeCarLeft->isVisible(), icons[crash - 1].left);
        EXPECT_EQ(level->lifeCarMiddle->isVisible(), icons[crash - 1].middle);
        EXPECT_EQ(level->lifeCarRight->isVisible(), icons[crash - 1].right);
    }
    EXPECT_TRUE(level->levelFailed);
    EXPECT_FALSE(level->isPlaying);
    EXPECT_TRUE(level->levelFailedPanel->isVisible());
    EXPECT_EQ(CountSounds("gameOver.ogg"), 1);
    // Failed: nothing moves any more.
    const engine::Vec2 stoppedAt = Car(*level).mapPos;
    HoldPedal(*level, 30.f);
    Frames(30);
    EXPECT_EQ(Car(*level).mapPos, stoppedAt);
}

TEST_F(FrameUpdate, HistoryKeepsTheLastHundredPositions) {
    GamePlay* level = Drive("basic.xml");
    ASSERT_NE(level, nullptr);
    // 130 frames overrun the limit of 100, so the oldest points must have been dropped from all
    // four lists alike, with the newest one still matching where the car stands.
    for (int i = 0; i < 130; ++i) {
        HoldPedal(*level, -30.f);  // reversing, away from the lot
        Frames(1);
    }
    EXPECT_EQ(level->historyCarPos.size(), 100u);
    EXPECT_EQ(level->historyCarAngle.size(), 100u);
    EXPECT_EQ(level->historyMapX.size(), 100u);
    EXPECT_EQ(level->historyMapY.size(), 100u);
    EXPECT_EQ(level->historyCarPos.back(), Car(*level).mapPos);
}

// Beside the clock stands the three-star time: par 12 s, 10 % longer by night, times 1.4.
TEST_F(FrameUpdate, ClockCountsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case c : {Case{59, "00:59 / 00:06"}, Case{60, "01:00 / 00:06"},
                         Case{65, "01:05 / 00:06"}, Case{6000, "100:00 / 00:06"}}) {
        GamePlay* level = Drive("basic.xml");
        ASSERT_NE(level, nullptr);
        // Starts the drive, without which the clock would not count. The frame itself adds nothing
        // to the clock; each step3 call below adds one second.
        Frames(1);
        for (int i = 0; i < c.seconds; ++i) {
            level->step3(1.f);
        }
        EXPECT_EQ(level->timeLabel->string(), c.text);
        CloseLevel();
    }
}

TEST_F(FrameUpdate, ClockStandsStillWhileCrashingPausedOrParked) {
    GamePlay* level = Drive("basic.xml");
    ASSERT_NE(level, nullptr);
    Frames(1);
    level->step3(1.f);
    for (const char* state : {"crashing", "paused", "not started"}) {
        SCOPED_TRACE(state);
        // All three flags are set anew in each pass, so exactly one of them holds the clock. For
        // "paused", crashing is false, isPlaying false and the game started, and the time must
        // stay at the 1 second counted before the loop.
        level->crashing = std::string(state) == "crashing";
        level->isPlaying = std::string(state) != "paused";
        clsMain::SetIsStartedGame(std::string(state) != "not started");
        level->step3(1.f);
        EXPECT_EQ(level->levelTime, 1.f);
        EXPECT_EQ(level->timeLabel->string(), "00:01 / 00:06");
    }
}

TEST_F(FrameUpdate, FrontWheelsShowTheWheelTurn) {
    GamePlay* level = Drive("basic.xml");
    ASSERT_NE(level, nullptr);
    Frames(1);
    level->steerAngle = 540.f;
    HoldPedal(*level, 30.f);
    Frames(1);
    EXPECT_EQ(level->frontWheelLeft->position(), (engine::Vec2{15.f, 3.75f}));
    EXPECT_EQ(level->frontWheelRight->position(), (engine::Vec2{15.f, 27.75f}));
    // A steering angle of 540 shows as about 43.49 on the wheels. The tolerance covers rounding,
    // while the right wheel must match the left exactly.
    EXPECT_NEAR(level->frontWheelLeft->rotation(), 43.49f, 0.01f);
    EXPECT_EQ(level->frontWheelRight->rotation(), level->frontWheelLeft->rotation());
}
