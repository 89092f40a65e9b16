#include "shell/ScreenRefit.h"

#include <optional>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "gameplay/LevelFace.h"
#include "shell/ScreenTable.h"

void RefitScreen(ImageScale scale) {
    FitScreenToFrame(scale);
    // Frames are cached in design units of the old scale; the new screen cuts them anew.
    engine::Director::instance().spriteFrames().removeAll();

    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.runningScene();
    if (scene == nullptr || scene->children().empty()) {
        return;
    }
    engine::Node& layer = *scene->children().front();
    if (LevelFace::RefitIfLevel(layer)) {
        return;
    }
    const std::optional<ScreenName> name = NameOfScreen(layer);
    // The bootstrap has nothing laid out; every other screen is made again by the table, as
    // when the player arrives.
    if (!name || *name == ScreenName::HelloWorld) {
        return;
    }
    director.replaceScene(BuildScreen(*name));
}
