#pragma once

#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/Scene.h"

// The plain text screen between a level choice (or retry, or next) and the level: it names the
// level, and once that label has been drawn builds the level scene.
class LoadingScreen : public engine::Layer {
public:
    // A scene holding a new LoadingScreen layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();
    void updateGame(float dt);

    // "LOADING 2 - 7 - DAY"; " - NIGHT" only for the drive-in "night".
    static std::string LabelText(int world, int level, const std::string& driveIn);

    // The label has had its first frame on screen.
    bool isLabelShown = false;
    bool isLevelRequested = false;
};
