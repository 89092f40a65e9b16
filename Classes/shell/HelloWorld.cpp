/*
 * Hands over from a scheduled update to the first real screen: the start-up notice if the host
 * posted one, otherwise the introduction.
 */
#include "shell/HelloWorld.h"

#include "engine/Director.h"
#include "services/SceneHolding.h"
#include "services/ScreenName.h"
#include "shell/StartupNotice.h"

bool HelloWorld::isExitedHellowWorld = false;

std::unique_ptr<engine::Scene> HelloWorld::scene() {
    return SceneHolding<HelloWorld>();
}

bool HelloWorld::init() {
    engine::Director::instance().scheduler().schedule(
        this, "updateGame", [this](float dt) { updateGame(dt); }, 0.f);
    return true;
}

void HelloWorld::updateGame(float) {
    if (isExitedHellowWorld) {
        return;
    }
    // Set before the screen change, so an update that still comes afterwards does not start
    // another.
    isExitedHellowWorld = true;
    if (!StartupNotice::Pending().empty()) {
        ShowScreen(ScreenName::StartupNotice);
        return;
    }
    ShowScreen(ScreenName::Introduction);
}
