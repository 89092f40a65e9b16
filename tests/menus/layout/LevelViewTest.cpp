// The level's view at every frame size: the lot (by day) or the car (by night) in the middle of
// the first frame, the car on the screen for the whole of a drive, the night pool on the car,
// and the controls and HUD boxes on the screen and clear of each other.
#include <cmath>
#include <vector>

#include "LayoutWorld.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/ScreenFit.h"

namespace {

// "A few design units" of the first frame's aim.
constexpr float kAimSlack = 3.f;

engine::Vec2 CentreOf(const engine::Rect& r) {
    return {(r.minX() + r.maxX()) * 0.5f, (r.minY() + r.maxY()) * 0.5f};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - 0.5f && inner.maxX() <= outer.maxX() + 0.5f &&
           inner.minY() >= outer.minY() - 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

std::string Text(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)-(%.1f, %.1f)", r.minX(), r.minY(), r.maxX(),
                  r.maxY());
    return text;
}

}  // namespace

class LevelView : public LayoutWorld {
protected:
    static engine::Rect CarRect(const GamePlay& level) {
        return WorldRect(*level.levelObjects[level.carIndex].basic.sprite);
    }

    // A finger in design units, as the host hands it over in surface pixels.
    static void Finger(void (engine::InputDispatcher::*phase)(int, engine::Vec2), engine::Vec2 at) {
        const engine::GLView& view = *engine::Director::instance().glView();
        const engine::Rect viewport = view.viewport();
        const engine::Vec2 pixel{
            viewport.origin.x + at.x * view.scale(),
            view.frameSize().height - (viewport.origin.y + at.y * view.scale())};
        (engine::Director::instance().input().*phase)(1, pixel);
    }

    // Holds the pedal pushed up until the car's front nears the lot, lets go and waits for the
    // car to park; every frame the car must be wholly on the screen.
    void DriveIntoTheLot(GamePlay& level, const std::string& name) {
        const engine::Rect visible = VisibleRect::getVisibleRect();
        for (int i = 0; i < 600 && !clsMain::GetIsStartedGame(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(clsMain::GetIsStartedGame()) << name;
        const engine::Vec2 pedal = level.PedalPosition();
        Finger(&engine::InputDispatcher::touchBegan, pedal);
        Frames(1);
        Finger(&engine::InputDispatcher::touchMoved, {pedal.x, pedal.y + 60.f});
        const LevelObject& car = level.levelObjects[level.carIndex];
        const LevelObject& lot = level.levelObjects[level.parkIndex];
        const float levelPixel = clsMain::GetCurrentScaleHeight();
        bool released = false;
        int offScreen = 0;
        for (int frame = 0; frame < 900 && !level.levelCompleted; ++frame) {
            if (!released && (car.mapPos.x - lot.mapPos.x) * levelPixel <= 20.f) {
                Finger(&engine::InputDispatcher::touchEnded, {pedal.x, pedal.y + 60.f});
                released = true;
            }
            Frames(1);
            const engine::Rect r = CarRect(level);
            if (!Inside(r, visible) && offScreen++ < 3) {
                ADD_FAILURE() << SizeName(GetParam()) << ", " << name << ", frame " << frame
                              << ": the car " << Text(r) << " is not wholly on the screen "
                              << Text(visible);
            }
        }
        EXPECT_TRUE(level.levelCompleted) << SizeName(GetParam()) << ", " << name << ": not parked";
        EXPECT_EQ(level.crashCount, 0) << SizeName(GetParam()) << ", " << name;
    }
};

TEST_P(LevelView, FirstFrameCentresTheLotByDayAndTheCarByNight) {
    const engine::Vec2 middle = VisibleRect::center();
    for (int levelNumber : {1, 5, 13}) {
        for (const char* mode : {"day", "night"}) {
            GamePlay* level = OpenLevel(1, levelNumber, mode);
            ASSERT_NE(level, nullptr);
            const bool night = std::string(mode) == "night";
            const LevelObject& aim =
                level->levelObjects[night ? level->carIndex : level->parkIndex];
            // Where the centre would put the lot or the car under the HUD or a control, the
            // camera moves the picture aside; the aim itself is still the middle.
            const engine::Vec2 at =
                CentreOf(WorldRect(*aim.basic.sprite)) - level->mapNode->position();
            EXPECT_NEAR(at.x, middle.x, kAimSlack)
                << SizeName(GetParam()) << ", level " << levelNumber << " by " << mode;
            EXPECT_NEAR(at.y, middle.y, kAimSlack)
                << SizeName(GetParam()) << ", level " << levelNumber << " by " << mode;
            if (night) {
                // The pool of light stands on the car and moves with it.
                Frames(30);
                const engine::Vec2 pool = level->nightLight->convertToWorldSpace(
                    {level->nightLight->contentSize().width * 0.5f,
                     level->nightLight->contentSize().height * 0.5f});
                const engine::Vec2 car = CentreOf(CarRect(*level));
                EXPECT_NEAR(pool.x, car.x, 0.5f)
                    << SizeName(GetParam()) << ", level " << levelNumber;
                EXPECT_NEAR(pool.y, car.y, 0.5f)
                    << SizeName(GetParam()) << ", level " << levelNumber;
            }
        }
    }
}

TEST_P(LevelView, ControlsAndHudBoxesAreOnScreenAndClearOfEachOther) {
    GamePlay* level = OpenLevel(1, 20, "night");
    ASSERT_NE(level, nullptr);
    const engine::Rect visible = VisibleRect::getVisibleRect();
    struct Part {
        const char* name;
        engine::Rect rect;
    };
    std::vector<Part> hud = {
        {"help button", WorldRect(*level->helpButton)},
        {"level box", WorldRect(*level->levelLabel->parent())},
        {"crash counter", WorldRect(*level->lifeCarMiddle->parent()->parent())},
        {"timer box", WorldRect(*level->timeLabel->parent())},
        {"pause button", WorldRect(*level->pauseButton)},
    };
    // The knob at both ends of its travel.
    const engine::Vec2 rest = level->pedalRestPos;
    level->pedal->setPosition(rest.x, rest.y + level->pedalHalfTravel);
    const engine::Rect knobUp = WorldRect(*level->pedal);
    level->pedal->setPosition(rest.x, rest.y - level->pedalHalfTravel);
    const engine::Rect knobDown = WorldRect(*level->pedal);
    level->pedal->setPosition(rest);
    std::vector<Part> controls = {
        {"pedal base", WorldRect(*level->pedalBase)},
        {"pedal pushed up", knobUp},
        {"pedal pulled down", knobDown},
        {"steering wheel", WorldRect(*level->steeringWheel)},
    };
    const std::string size = SizeName(GetParam());
    for (const std::vector<Part>* group : {&hud, &controls}) {
        for (const Part& part : *group) {
            EXPECT_TRUE(Inside(part.rect, visible))
                << size << ": " << part.name << " " << Text(part.rect) << " is off the screen";
        }
    }
    for (size_t i = 0; i < hud.size(); ++i) {
        for (size_t j = i + 1; j < hud.size(); ++j) {
            EXPECT_FALSE(Overlap(hud[i].rect, hud[j].rect))
                << size << ": " << hud[i].name << " " << Text(hud[i].rect) << " overlaps "
                << hud[j].name << " " << Text(hud[j].rect);
        }
        for (const Part& control : controls) {
            EXPECT_FALSE(Overlap(hud[i].rect, control.rect))
                << size << ": " << control.name << " " << Text(control.rect) << " overlaps "
                << hud[i].name << " " << Text(hud[i].rect);
        }
    }
}

// Level 1 is the first straight run; level 2 is longer than the screen, so the map follows.
TEST_P(LevelView, CarStaysOnScreenThroughoutADrive) {
    for (int levelNumber : {1, 2}) {
        GamePlay* level = OpenLevel(1, levelNumber, "day");
        ASSERT_NE(level, nullptr);
        const float startX = clsMain::GetMapX();
        DriveIntoTheLot(*level, "level " + std::to_string(levelNumber));
        if (levelNumber == 2) {
            EXPECT_NE(clsMain::GetMapX(), startX)
                << SizeName(GetParam()) << ": the map never followed the car";
        }
    }
}

// LEFT-HANDED swaps the pedal and the wheel: the wheel stands left, the pedal right, clear of
// the HUD, and a finger on the pedal, found where it now is, parks the car.
TEST_P(LevelView, LeftHandedSwapsTheControlsAndADriveByTouchParks) {
    clsMain::SaveData("lefthanded", "on");
    GamePlay* level = OpenLevel(1, 1, "day");
    ASSERT_NE(level, nullptr);
    const engine::Rect visible = VisibleRect::getVisibleRect();
    const engine::Rect pedal = WorldRect(*level->pedalBase);
    const engine::Rect wheel = WorldRect(*level->steeringWheel);
    EXPECT_GT(pedal.minX(), wheel.maxX()) << SizeName(GetParam());
    EXPECT_TRUE(Inside(pedal, visible)) << SizeName(GetParam()) << " " << Text(pedal);
    EXPECT_TRUE(Inside(wheel, visible)) << SizeName(GetParam()) << " " << Text(wheel);
    DriveIntoTheLot(*level, "level 1, left-handed");
    clsMain::SaveData("lefthanded", "off");
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, LevelView, ::testing::ValuesIn(kFrameSizes), SizeParamName);
