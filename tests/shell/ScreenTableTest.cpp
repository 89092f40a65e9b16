/*
 * Checks that screen names and screen classes match in both directions. A table pairs each name
 * with a type test; the first test walks it, building every screen both inside a scene and as a
 * bare layer, and asks for the name back from the layer in the scene. The other two cover a screen
 * whose setup fails and a layer that is no screen.
 */
#include "shell/ScreenTable.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LoadingScreen.h"
#include "menus/Controls.h"
#include "menus/DriveInSelection.h"
#include "menus/Introduction.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "menus/MenuTestWorld.h"
#include "menus/Options.h"
#include "menus/WorldSelection.h"
#include "menus/howToPlay.h"
#include "shell/HelloWorld.h"
#include "shell/StartupNotice.h"

namespace {

// A template so that each instance has the same signature and fits the table as a plain function
// pointer. A null layer gives false.
template <class Screen>
bool Is(const engine::Node* layer) {
    return dynamic_cast<const Screen*>(layer) != nullptr;
}

struct NamedScreen {
    // The text in what serves failure messages; is tells whether a layer has the class the name
    // stands for.
    ScreenName name;
    const char* what;
    bool (*is)(const engine::Node* layer);
};

// A screen is tested by having a row here, so a new name needs one too.
const NamedScreen kScreens[] = {
    {ScreenName::HelloWorld, "bootstrap", Is<HelloWorld>},
    {ScreenName::StartupNotice, "start-up notice", Is<StartupNotice>},
    {ScreenName::Introduction, "introduction", Is<Introduction>},
    {ScreenName::MainMenuScreen, "main menu", Is<MainMenuScreen>},
    {ScreenName::WorldSelection, "world selection", Is<WorldSelection>},
    {ScreenName::DriveInSelection, "day or night", Is<DriveInSelection>},
    {ScreenName::LevelSelection, "level selection", Is<LevelSelection>},
    {ScreenName::LoadingScreen, "loading", Is<LoadingScreen>},
    {ScreenName::GamePlay, "level", Is<GamePlay>},
    {ScreenName::Options, "settings", Is<Options>},
    {ScreenName::Controls, "controls", Is<Controls>},
    {ScreenName::howToPlay, "how to play", Is<howToPlay>},
};

using ScreenTable = MenuTestWorld;

// A screen asks for the next one by name: the name must build that screen and no other, in a
// scene of its own or on its own, and a running layer must be named back for a refit.
TEST_F(ScreenTable, EveryNameBuildsItsOwnScreen) {
    for (const NamedScreen& screen : kScreens) {
        // Names the row in any failure, as all rows share the same checks.
        SCOPED_TRACE(screen.what);
        Fresh();
        std::unique_ptr<engine::Scene> scene = BuildScreen(screen.name);
        // Stops the test on an empty scene, where front() would be undefined.
        ASSERT_EQ(scene->children().size(), 1u);
        const engine::Node* layer = scene->children().front();
        EXPECT_TRUE(screen.is(layer));
        EXPECT_EQ(NameOfScreen(*layer), screen.name);

        // Built while the scene's own copy still exists; both are gone before the next pass calls
        // Fresh().
        std::unique_ptr<engine::Layer> alone = BuildScreenLayer(screen.name);
        ASSERT_NE(alone, nullptr);
        EXPECT_TRUE(screen.is(alone.get()));
    }
}

TEST_F(ScreenTable, AScreenThatCannotBeSetUpOpensEmpty) {
    // Without its images the settings screen cannot make its buttons.
    Fresh();
    // This form of rename throws when the image is not there, so the test cannot pass without
    // having hidden it.
    std::filesystem::rename(assets_ / "480" / "backSettingsScreen.png",
                            assets_ / "480" / "backSettingsScreen.moved");
    std::unique_ptr<engine::Scene> scene = BuildScreen(ScreenName::Options);
    std::unique_ptr<engine::Layer> alone = BuildScreenLayer(ScreenName::Options);
    // Put back before the checks, so the folder is whole again even when one of them fails.
    std::filesystem::rename(assets_ / "480" / "backSettingsScreen.moved",
                            assets_ / "480" / "backSettingsScreen.png");
    // The two builders report failure differently: one returns a scene without children, the other
    // a null layer.
    EXPECT_TRUE(scene->children().empty());
    EXPECT_EQ(alone, nullptr);
}

TEST_F(ScreenTable, NamesNoLayerThatIsNoScreen) {
    // A bare Layer is the base type with no screen class, and must give no name rather than some
    // default one.
    const engine::Layer plain;
    EXPECT_EQ(NameOfScreen(plain), std::nullopt);
}

}  // namespace
