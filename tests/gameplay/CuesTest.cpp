// The cues before a crash and while parking: the amber halo and the beep within a few level
// pixels of an obstacle, the lot's green and amber, and the app asked to vibrate at a crash.
#include <string>
#include <vector>

#include "GameplayWorld.h"
#include "bridge/NativeBridge.h"
#include "engine/JavaBridge.h"
#include "engine/Sprite.h"
#include "level/LevelObject.h"

namespace {

constexpr engine::Color3B kGreen{96, 232, 110};
constexpr engine::Color3B kAmber{255, 176, 32};

bool Shows(engine::Color3B shown, engine::Color3B cue) {
    // Lit, or the blink's dim phase of the same colour.
    const auto dim = [](uint8_t v) { return static_cast<uint8_t>(v * 0.6f); };
    return shown == cue || shown == engine::Color3B{dim(cue.r), dim(cue.g), dim(cue.b)};
}

}  // namespace

class Cues : public GameplayWorld {
protected:
    // The car 60 units short of a wall, by night so that it drives from the first frame.
    GamePlay* FacingAWall() {
        UseLevel("crash.xml", 2, 1);
        GamePlay* level = Open(2, 1, "night");
        EXPECT_NE(level, nullptr);
        return level;
    }
};

// Creeping up to the wall: the halo shows exactly while the gap is under the threshold, and
// the beeps start there and come faster as it closes.
TEST_F(Cues, HaloAndBeepsComeWithinTheThresholdOnly) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "effects on" : "effects off");
        if (clsMain::IsSoundOn() != soundOn) {
            clsMain::SetSound();
        }
        sounds_.clear();
        GamePlay* level = FacingAWall();
        ASSERT_NE(level, nullptr);
        UntilStarted();
        bool sawFar = false, sawNear = false;
        int beepsBeforeNear = 0;
        std::vector<int> beepFrames;
        for (int frame = 0; frame < 900 && !level->crashing; ++frame) {
            HoldPedal(*level, 4.f);
            const int before = CountSounds("nearBeep.ogg");
            Frames(1);
            if (level->crashing) {
                break;
            }
            const float gap = level->NearestObstacleGap();
            const bool near = gap < GamePlay::kNearMissPixels;
            EXPECT_EQ(level->nearMissHalo->isVisible(), near) << "gap " << gap << " px";
            sawFar = sawFar || !near;
            sawNear = sawNear || near;
            if (CountSounds("nearBeep.ogg") > before) {
                beepFrames.push_back(frame);
                beepsBeforeNear += near ? 0 : 1;
            }
        }
        EXPECT_TRUE(sawFar);
        EXPECT_TRUE(sawNear);
        EXPECT_EQ(beepsBeforeNear, 0);
        if (!soundOn) {
            EXPECT_TRUE(beepFrames.empty());
        } else {
            ASSERT_GE(beepFrames.size(), 3u);
            // Closer, faster: the last wait between beeps is shorter than the first.
            EXPECT_LT(beepFrames.back() - beepFrames[beepFrames.size() - 2],
                      beepFrames[1] - beepFrames[0]);
        }
        CloseLevel();
    }
}

TEST_F(Cues, LotTurnsGreenWhollyInsideAndAmberPartly) {
    UseLevel("basic.xml", 2, 1);
    GamePlay* level = Open(2, 1, "night");
    ASSERT_NE(level, nullptr);
    UntilStarted();
    LevelObject& car = Car(*level);
    const LevelObject& lot = level->levelObjects[level->parkIndex];
    struct Case {
        const char* name;
        float shiftX;  // level pixels from the lot's centre
        bool touching;
        engine::Color3B cue;
    };
    const Case cases[] = {
        {"wholly inside", 0.f, true, kGreen},
        {"half out", 45.f, true, kAmber},
    };
    const float unit = clsMain::GetCurrentScaleHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car.mapPos = {lot.mapPos.x + c.shiftX / unit, lot.mapPos.y};
        // Still moving, so it does not park.
        HoldPedal(*level, 2.f);
        Frames(1);
        ASSERT_FALSE(level->levelCompleted);
        EXPECT_EQ(level->onParkingLot, c.touching);
        EXPECT_TRUE(Shows(lot.basic.sprite->color(), c.cue));
    }
    car.mapPos = {lot.mapPos.x + 200.f / unit, lot.mapPos.y};
    Frames(1);
    EXPECT_FALSE(Shows(lot.basic.sprite->color(), kGreen));
    EXPECT_FALSE(Shows(lot.basic.sprite->color(), kAmber));
}

// The app's vibrate method is optional: asked for when it exists, and a crash without it
// still plays out.
TEST_F(Cues, ACrashAsksTheAppToVibrateWhereItCan) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "not offered");
        std::vector<std::string> asked;
        engine::JavaBridge& bridge = engine::JavaBridge::instance();
        bridge.clearHandlers();
        if (offered) {
            bridge.registerHandler(kJavaActivityClass, "vibrate", kJavaStringMethodSignature,
                                   [&asked](const std::string& ms) { asked.push_back(ms); });
        }
        GamePlay* level = FacingAWall();
        ASSERT_NE(level, nullptr);
        UntilStarted();
        for (int i = 0; i < 300 && !level->crashing; ++i) {
            HoldPedal(*level, 30.f);
            Frames(1);
        }
        ASSERT_TRUE(level->crashing);
        EXPECT_EQ(asked, offered ? std::vector<std::string>{"80"} : std::vector<std::string>{});
        bridge.clearHandlers();
        CloseLevel();
    }
}
