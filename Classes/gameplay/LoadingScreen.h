#pragma once

#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/Scene.h"

// The plain text screen between a level choice (or retry, or next) and the level: it names the
// level, and on its first frame builds the level scene.
class LoadingScreen : public engine::Layer {
public:
    // A scene holding a new LoadingScreen layer.
    static std::unique_ptr<engine::Scene> scene();
    bool init();
    void updateGame(float dt);

    // "LOADING 2 - 7 - DAY"; " - NIGHT" only for the drive-in "night".
    static std::string LabelText(int world, int level, const std::string& driveIn);

    bool isLevelRequested = false;
};
