/*
 * Ties each screen name to the functions that build its scene, build its layer alone and recognise
 * its layer. The builders use the name's value as the row index, which a compile-time check of the
 * row order makes possible. NameOfScreen() goes the other way and searches the rows for a layer's
 * class.
 */
#include "shell/ScreenTable.h"

#include <cstddef>
#include <iterator>
#include <memory>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LoadingScreen.h"
#include "menus/Controls.h"
#include "menus/DriveInSelection.h"
#include "menus/Introduction.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "menus/Options.h"
#include "menus/WorldSelection.h"
#include "menus/howToPlay.h"
#include "services/SceneHolding.h"
#include "shell/HelloWorld.h"
#include "shell/StartupNotice.h"

namespace {

struct Screen {
    ScreenName name;
    std::unique_ptr<engine::Scene> (*scene)();
    std::unique_ptr<engine::Layer> (*layer)();
    bool (*is)(const engine::Node& layer);
};

// The lambdas capture nothing, so they convert to the plain function pointers of Screen and the
// whole table can be constexpr.
template <class ScreenLayer>
constexpr Screen ScreenOf(ScreenName name) {
    return {name, &ScreenLayer::scene,
            []() -> std::unique_ptr<engine::Layer> { return SetUpLayer<ScreenLayer>(); },
            [](const engine::Node& layer) {
                // A class derived from ScreenLayer passes too, and NameOfScreen() takes the first
                // row that passes, so a base screen must not stand before one derived from it.
                return dynamic_cast<const ScreenLayer*>(&layer) != nullptr;
            }};
}

// One row a name, in the order of the names.
constexpr Screen kScreens[] = {
    ScreenOf<HelloWorld>(ScreenName::HelloWorld),
    ScreenOf<StartupNotice>(ScreenName::StartupNotice),
    ScreenOf<Introduction>(ScreenName::Introduction),
    ScreenOf<MainMenuScreen>(ScreenName::MainMenuScreen),
    ScreenOf<WorldSelection>(ScreenName::WorldSelection),
    ScreenOf<DriveInSelection>(ScreenName::DriveInSelection),
    ScreenOf<LevelSelection>(ScreenName::LevelSelection),
    ScreenOf<LoadingScreen>(ScreenName::LoadingScreen),
    ScreenOf<GamePlay>(ScreenName::GamePlay),
    ScreenOf<Options>(ScreenName::Options),
    ScreenOf<Controls>(ScreenName::Controls),
    ScreenOf<howToPlay>(ScreenName::howToPlay),
};

constexpr bool EveryNameInItsRow() {
    for (size_t i = 0; i < std::size(kScreens); ++i) {
        if (static_cast<size_t>(kScreens[i].name) != i) {
            return false;
        }
    }
    // The loop alone would accept a table that stops short. Here howToPlay is 11 and there are 12
    // rows; a new last name must take its place in this line.
    return static_cast<size_t>(ScreenName::howToPlay) + 1 == std::size(kScreens);
}
static_assert(EveryNameInItsRow(), "the screen table holds one row a name, in their order");

// The value is used as the index unchecked, so `name` must be one of the enumerators.
const Screen& RowOf(ScreenName name) {
    return kScreens[static_cast<size_t>(name)];
}

}  // namespace

std::unique_ptr<engine::Scene> BuildScreen(ScreenName name) {
    return RowOf(name).scene();
}

std::unique_ptr<engine::Layer> BuildScreenLayer(ScreenName name) {
    return RowOf(name).layer();
}

void ShowScreen(ScreenName name) {
    // The new scene is built before the director is asked to swap.
    engine::Director::instance().replaceScene(BuildScreen(name));
}

void FadeToScreen(ScreenName name, float seconds) {
    engine::Director::instance().replaceSceneWithFade(BuildScreen(name), seconds);
}

std::optional<ScreenName> NameOfScreen(const engine::Node& layer) {
    for (const Screen& screen : kScreens) {
        if (screen.is(layer)) {
            return screen.name;
        }
    }
    return std::nullopt;
}
