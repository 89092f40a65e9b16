#pragma once

#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/Scene.h"

// The plain text screen between a level choice (or retry, or next) and the level: it names the
// level, and once that label has been on screen long enough to be read builds the level scene.
class LoadingScreen : public engine::Layer {
public:
    // How long the player's way into a level (the level selection, retry, next) shows the label
    // before the level is built: a readable card, not a flash between two screens.
    static constexpr float kShownSeconds = 0.75f;

    // A scene holding a new LoadingScreen layer that shows its label kShownSeconds.
    static std::unique_ptr<engine::Scene> scene();
    // One whose label gets one frame only: a level opened directly by a run (a stored drive,
    // the solver), whose frames count from this screen's first.
    static std::unique_ptr<engine::Scene> sceneAtOnce();
    bool init();
    void updateGame(float dt);

    // "LOADING 2 - 7 - DAY"; " - NIGHT" only for the drive-in "night".
    static std::string LabelText(int world, int level, const std::string& driveIn);

    // How long the label stays before the level is built.
    float shownSeconds = kShownSeconds;
    // The label has had its first frame on screen.
    bool isLabelShown = false;
    // Time the label has been on screen since its first frame.
    float labelSeconds = 0.f;
    bool isLevelRequested = false;
};
