#include "shell/HelloWorld.h"

#include "engine/Director.h"
#include "menus/Introduction.h"
#include "shell/SceneHolding.h"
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
    isExitedHellowWorld = true;
    if (!StartupNotice::Pending().empty()) {
        engine::Director::instance().replaceScene(StartupNotice::scene());
        return;
    }
    engine::Director::instance().replaceScene(Introduction::scene());
}
