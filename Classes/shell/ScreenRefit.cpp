#include "shell/ScreenRefit.h"

#include <memory>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "gameplay/LevelFace.h"
#include "gameplay/LoadingScreen.h"
#include "menus/Controls.h"
#include "menus/DriveInSelection.h"
#include "menus/Introduction.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "menus/Options.h"
#include "menus/WorldSelection.h"
#include "menus/howToPlay.h"
#include "shell/StartupNotice.h"

namespace {

struct Rebuild {
    bool (*is)(const engine::Node& layer);
    std::unique_ptr<engine::Scene> (*scene)();
};

template <class Screen>
constexpr Rebuild RebuildOf() {
    return {
        [](const engine::Node& layer) { return dynamic_cast<const Screen*>(&layer) != nullptr; },
        &Screen::scene};
}

// Every screen whose layout follows the frame, made again by the function that makes it when
// the player arrives.
constexpr Rebuild kScreens[] = {
    RebuildOf<MainMenuScreen>(), RebuildOf<WorldSelection>(), RebuildOf<DriveInSelection>(),
    RebuildOf<LevelSelection>(), RebuildOf<Options>(),        RebuildOf<Controls>(),
    RebuildOf<howToPlay>(),      RebuildOf<LoadingScreen>(),  RebuildOf<StartupNotice>(),
    RebuildOf<Introduction>(),
};

}  // namespace

void RefitScreen(ImageScale scale) {
    FitScreenToFrame(scale);
    // Frames are cached in design units of the old scale; the new screen cuts them anew.
    engine::SpriteFrameCache::instance().removeAll();

    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.runningScene();
    if (scene == nullptr || scene->children().empty()) {
        return;
    }
    engine::Node& layer = *scene->children().front();
    if (LevelFace::RefitIfLevel(layer)) {
        return;
    }
    for (const Rebuild& screen : kScreens) {
        if (screen.is(layer)) {
            director.replaceScene(screen.scene());
            return;
        }
    }
}
