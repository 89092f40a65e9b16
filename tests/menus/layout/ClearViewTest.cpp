// The car and the lot are never under the HUD bar or the controls: at the opening (the lot by
// day, the car by night) and where the glide ends, on every level, at phone and tablet shapes
// whose scale factors differ. The stored drives are watched frame by frame by their replays.
#include <cmath>
#include <string>
#include <vector>

#include "LayoutWorld.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/ScreenFit.h"

namespace {

const FrameSize kShapes[] = {{800, 480},   {1280, 720},  {2340, 1080},
                             {2400, 1080}, {2048, 1536}, {3200, 1440}};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kRounding = 0.01f;
    return a.minX() + kRounding < b.maxX() && b.minX() + kRounding < a.maxX() &&
           a.minY() + kRounding < b.maxY() && b.minY() + kRounding < a.maxY();
}

std::string Text(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)-(%.1f, %.1f)", r.minX(), r.minY(), r.maxX(),
                  r.maxY());
    return text;
}

struct Cover {
    std::string name;
    engine::Rect rect;
};

// What hides the level: every HUD box and button, the pedal over its whole travel and the
// wheel, as the scene shows them.
std::vector<Cover> CoversOf(GamePlay& level) {
    std::vector<Cover> covers = {
        {"status bar", WorldRect(*level.hudBar)},
        {"help button", WorldRect(*level.helpButton)},
        {"pause button", WorldRect(*level.pauseButton)},
        {"level box", WorldRect(*level.levelLabel->parent())},
        {"crash counter", WorldRect(*level.lifeCarMiddle->parent()->parent())},
        {"timer box", WorldRect(*level.timeLabel->parent())},
        {"pedal base", WorldRect(*level.pedalBase)},
        {"steering wheel", WorldRect(*level.steeringWheel)},
    };
    const engine::Vec2 rest = level.pedalRestPos;
    for (const float travel : {level.pedalHalfTravel, -level.pedalHalfTravel}) {
        level.pedal->setPosition(rest.x, rest.y + travel);
        covers.push_back({"pedal", WorldRect(*level.pedal)});
    }
    level.pedal->setPosition(rest);
    return covers;
}

// The car's outline as shown: its points held without the map offset, on the scaled map.
engine::Rect CarOutline(const GamePlay& level) {
    const LevelObject& car = level.levelObjects[level.carIndex];
    const engine::Vec2 offset(clsMain::GetMapX(), clsMain::GetMapY());
    engine::Rect box;
    bool first = true;
    for (const Vector& p : car.polygon.points) {
        const engine::Vec2 at =
            level.mapNode->convertToWorldSpace({p.x + offset.x, p.y + offset.y});
        const engine::Rect dot{at.x, at.y, 0.f, 0.f};
        box = first ? dot : UnionOf(box, dot);
        first = false;
    }
    return box;
}

}  // namespace

class ClearView : public LayoutWorld {
protected:
    static GamePlay* Open(int world, int level, const char* driveIn) {
        GamePlay* opened = OpenLevel(world, level, driveIn);
        Frames(1);
        return opened;
    }

    // Wholly on the screen (or, `mayLeave`, anywhere but partly under a cover) and under none.
    static bool ExpectClear(GamePlay& level, const char* what, const engine::Rect& box,
                            const std::string& where, bool mayLeave = false) {
        const engine::Rect visible = VisibleRect::getVisibleRect();
        if (!mayLeave) {
            EXPECT_TRUE(box.minX() >= visible.minX() - 0.5f &&
                        box.maxX() <= visible.maxX() + 0.5f &&
                        box.minY() >= visible.minY() - 0.5f && box.maxY() <= visible.maxY() + 0.5f)
                << where << ": " << what << " " << Text(box) << " is off the screen "
                << Text(visible);
        }
        for (const Cover& cover : CoversOf(level)) {
            if (Overlap(box, cover.rect)) {
                ADD_FAILURE() << where << ": " << what << " " << Text(box) << " is under the "
                              << cover.name << " " << Text(cover.rect);
                return false;
            }
        }
        return true;
    }
};

TEST_P(ClearView, OpeningAndGlideEndShowTheLotAndTheCarClearOfHudAndControls) {
    for (int world = 1; world <= 3; ++world) {
        for (int levelNumber = 1; levelNumber <= 20; ++levelNumber) {
            for (const char* mode : {"day", "night"}) {
                const std::string where = SizeName(GetParam()) + ", " + std::to_string(world) +
                                          "-" + std::to_string(levelNumber) + " by " + mode;
                GamePlay* level = Open(world, levelNumber, mode);
                ASSERT_NE(level, nullptr) << where;
                const bool day = std::string(mode) == "day";
                if (day && !clsMain::GetIsStartedGame()) {
                    ExpectClear(*level, "the lot",
                                WorldRect(*level->levelObjects[level->parkIndex].basic.sprite),
                                where + ", opening");
                }
                if (!level->isPlaying) {
                    continue;  // a panel opens the level: its opening waits for a tap
                }
                // The car, where the opening and the glide show it, is never under a cover.
                bool hidden = false;
                for (int frame = 0; frame < 600 && !clsMain::GetIsStartedGame(); ++frame) {
                    hidden = hidden ||
                             !ExpectClear(*level, "the car's outline", CarOutline(*level),
                                          where + ", opening frame " + std::to_string(frame), true);
                    Frames(1);
                }
                ASSERT_TRUE(clsMain::GetIsStartedGame()) << where;
                ExpectClear(*level, "the car's outline", CarOutline(*level), where + ", glide end");
            }
        }
    }
}

// The lot put on the screen and off each side of it, by day, and where a night level opens:
// the arrow shows exactly while the lot is not wholly on the screen, points at the lot's
// centre and stands clear of the HUD, the controls and the car.
TEST_P(ClearView, LotMarkerShowsWhileTheLotIsOffTheScreenAndPointsAtIt) {
    constexpr float kDegreesPerRadian = 57.29578f;
    const engine::Rect visible = VisibleRect::getVisibleRect();
    const engine::Vec2 middle = VisibleRect::center();
    struct Case {
        const char* name;
        const char* mode;
        // Where the lot's centre is put, as a share of the visible size from the middle.
        float x, y;
    };
    const Case cases[] = {
        {"on the screen", "day", 0.f, 0.f},        {"off the left", "day", -0.9f, 0.f},
        {"off the right", "day", 0.9f, 0.f},       {"off the top", "day", 0.f, 0.9f},
        {"off the bottom", "day", 0.f, -0.9f},     {"off a corner", "day", 0.8f, -0.8f},
        {"as the night opens", "night", 0.f, 0.f},
    };
    for (const Case& c : cases) {
        const std::string where = SizeName(GetParam()) + ", the lot " + c.name;
        GamePlay* level = Open(1, 5, c.mode);
        ASSERT_NE(level, nullptr) << where;
        engine::Sprite* lotSprite = level->levelObjects[level->parkIndex].basic.sprite;
        if (std::string(c.mode) == "day") {
            const engine::Rect lot = WorldRect(*lotSprite);
            const engine::Vec2 target{middle.x + c.x * visible.size.width,
                                      middle.y + c.y * visible.size.height};
            const engine::Vec2 move{target.x - (lot.minX() + lot.maxX()) * 0.5f,
                                    target.y - (lot.minY() + lot.maxY()) * 0.5f};
            level->mapNode->setPosition(level->mapNode->position() + move);
        }
        level->UpdateLotMarker();
        const engine::Rect lot = WorldRect(*lotSprite);
        const bool wholly = lot.minX() >= visible.minX() && lot.maxX() <= visible.maxX() &&
                            lot.minY() >= visible.minY() && lot.maxY() <= visible.maxY();
        EXPECT_EQ(level->lotMarker->isVisible(), !wholly) << where << " " << Text(lot);
        if (!level->lotMarker->isVisible()) {
            continue;
        }
        const engine::Vec2 at = level->lotMarker->position();
        const float toLot = -std::atan2((lot.minY() + lot.maxY()) * 0.5f - at.y,
                                        (lot.minX() + lot.maxX()) * 0.5f - at.x) *
                            kDegreesPerRadian;
        const float off = std::remainder(level->lotMarker->rotation() - toLot, 360.f);
        EXPECT_LT(std::abs(off), 3.f) << where << ": the arrow points " << off << " degrees off";
        ExpectClear(*level, "the arrow", WorldRect(*level->lotMarker), where);
        EXPECT_FALSE(Overlap(WorldRect(*level->lotMarker), CarOutline(*level)))
            << where << ": the arrow covers the car";
    }
}

// By night the lot shows through the darkness as a dim copy of itself above the overlay.
TEST_P(ClearView, NightLeavesTheLotGlowing) {
    GamePlay* level = Open(2, 7, "night");
    ASSERT_NE(level, nullptr);
    Frames(30);
    const engine::Sprite* lot = level->levelObjects[level->parkIndex].basic.sprite;
    ASSERT_NE(level->lotGlow, nullptr);
    EXPECT_GT(level->lotGlow->zOrder(), level->nightLight->zOrder());
    EXPECT_LT(level->lotGlow->opacity(), 255);
    EXPECT_GT(level->lotGlow->opacity(), 0);
    EXPECT_EQ(WorldRect(*level->lotGlow).origin, WorldRect(*lot).origin);
    EXPECT_EQ(WorldRect(*level->lotGlow).size, WorldRect(*lot).size);
    // Far from the car it shows; over the car it would cover it, so near the car it goes.
    EXPECT_TRUE(level->lotGlow->isVisible());
    LevelObject& car = level->levelObjects[level->carIndex];
    car.mapPos = level->levelObjects[level->parkIndex].mapPos;
    car.UpdateGame(0.f);
    level->UpdateLotGlow();
    EXPECT_FALSE(level->lotGlow->isVisible()) << "the glow would cover the car in the lot";
    GamePlay* day = Open(2, 7, "day");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->lotGlow, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClearView, ::testing::ValuesIn(kShapes), SizeParamName);
