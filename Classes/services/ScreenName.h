#pragma once

#include <memory>

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// The game's screens by name. A screen asks for the next one by its name and writes what that
// one needs into clsMain's shared state first; the shell's screen table (shell/ScreenTable.cpp)
// builds it, so no screen knows another's class.
enum class ScreenName {
    HelloWorld,
    StartupNotice,
    Introduction,
    MainMenuScreen,
    WorldSelection,
    DriveInSelection,
    LevelSelection,
    LoadingScreen,
    GamePlay,
    Options,
    Controls,
    howToPlay,
};

// A scene holding one new layer of the named screen, set up from the shared state as it is now;
// the scene opens empty when the layer's set-up fails.
std::unique_ptr<engine::Scene> BuildScreen(ScreenName name);
// The named screen's layer on its own, for a screen shown over another (the level's help);
// nullptr when its set-up fails.
std::unique_ptr<engine::Layer> BuildScreenLayer(ScreenName name);

// The named screen replaces the running one before the next frame.
void ShowScreen(ScreenName name);
// The named screen replaces the running one through a fade through black of `seconds`.
void FadeToScreen(ScreenName name, float seconds);
