#include "shell/HelloWorld.h"

#include "engine/Director.h"
#include "menus/Introduction.h"

bool HelloWorld::isExitedHellowWorld = false;

std::unique_ptr<engine::Scene> HelloWorld::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<HelloWorld>();
    if (layer->init()) {
        scene->addChild(std::move(layer));
    }
    return scene;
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
    engine::Director::instance().replaceScene(Introduction::scene());
}
