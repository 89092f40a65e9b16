#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameSession.h"
#include "gameplay/LevelFace.h"
#include "level/LevelObject.h"
#include "menus/DriveInSelection.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "menus/WorldSelection.h"

// The player's way from start-up into a level of world 1, tapping what a player taps.
// Levels come ten to a page; the level's number is written on its button.
inline std::optional<LevelFace> PlayWorldOneLevel(GameSession& game, const std::string& mode,
                                                  int level = 1) {
    auto until = [&](auto screen) {
        return game.framesUntil([&] { return screen() != nullptr; }, 150);
    };
    if (!until([&] { return game.screen<MainMenuScreen>(); })) {
        return std::nullopt;
    }
    game.frames(2);
    if (!game.tapImage("play.png") || !until([&] { return game.screen<WorldSelection>(); })) {
        return std::nullopt;
    }
    game.frames(60);
    if (!game.tapImage("world1Sub.png") ||
        !until([&] { return game.screen<DriveInSelection>(); })) {
        return std::nullopt;
    }
    game.frames(2);
    if (!game.tapImage(mode + ".png") || !until([&] { return game.screen<LevelSelection>(); })) {
        return std::nullopt;
    }
    game.frames(60);
    for (int page = 0; page < (level - 1) / 10; ++page) {
        if (!game.tapImage("arrowright.png")) {
            return std::nullopt;
        }
        game.frames(90);
    }
    engine::Node* button = game.shownLabel(std::to_string(level));
    if (button == nullptr) {
        return std::nullopt;
    }
    game.tap(GameSession::centreOf(*button));
    if (!game.framesUntil([&] { return game.level().has_value(); }, 150)) {
        return std::nullopt;
    }
    return game.level();
}

// Waits for the opening to hand the car over to the player.
inline bool WaitForTheDrive(GameSession& game, const LevelFace& level) {
    return game.framesUntil([&] { return level.view().playing(); }, 600);
}

// Pushes the pedal fully, holds it until the car's front nears the lot, lets go and waits for
// the car to settle: the straight drive of the first level.
inline bool DriveIntoTheLot(GameSession& game, const LevelFace& level) {
    const LevelView view = level.view();
    const engine::Vec2 pedal = view.part(LevelView::Part::Pedal)->position();
    game.touchDown(1, pedal);
    game.frames(1);
    game.touchMove(1, {pedal.x, pedal.y + 60.f});
    const LevelObject& car = *view.carObject();
    const LevelObject& lot = *view.lotObject();
    if (!game.framesUntil([&] { return car.mapPos.x <= lot.mapPos.x + 20.f; }, 600)) {
        return false;
    }
    game.touchUp(1, {pedal.x, pedal.y + 60.f});
    return game.framesUntil([&] { return view.parked(); }, 240);
}
