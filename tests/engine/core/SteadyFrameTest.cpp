#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "CoreStage.h"
#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

// Counts every allocation this test program makes while `counting` is set, to show that a
// steady frame (callbacks, actions, touches, drawing) allocates nothing.
namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// GCC pairs the free() below with the `new` expressions it inlines it into and cannot see that
// this operator new is malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

class Fingers : public engine::Layer {
public:
    int heard = 0;
    Fingers() { setTouchEnabled(true); }
    void onTouchesMoved(const engine::TouchList& touches) override {
        heard += static_cast<int>(touches.size());
    }
};

// The strip outlives the scene, which its sprites hold it from until the stage's TearDown.
class SteadyFrame : public CoreStage {
protected:
    engine::Texture strip{"strip", 20, 10, std::vector<uint8_t>(800, 255)};
};

TEST_F(SteadyFrame, AFrameWithCallbacksActionsAndTouchesAllocatesNothing) {
    std::vector<engine::SpriteFrame> cels{{&strip, {0.f, 0.f, 10.f, 10.f}},
                                          {&strip, {10.f, 0.f, 10.f, 10.f}}};
    engine::Scene* scene = show();
    Fingers* layer = scene->addChild(std::make_unique<Fingers>());
    for (int i = 0; i < 20; ++i) {
        engine::Sprite* sprite = layer->addChild(engine::Sprite::createWithFrame(cels[0]), i % 3);
        sprite->setPosition(10.f * i, 5.f * i);
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(cels, 0.05f)));
    }
    int ticks = 0, seconds = 0;
    layer->scheduleUpdate([&](float) { ++ticks; });
    layer->schedule(
        "clock", [&](float) { ++seconds; }, 1.f);
    director().input().touchBegan(1, {100.f, 100.f});
    director().input().touchBegan(2, {600.f, 300.f});

    auto frame = [&](int i) {
        director().input().touchMoved(1, {100.f + i % 50, 100.f});
        director().input().touchMoved(2, {600.f, 300.f - i % 50});
        director().drawFrame(kStep);
    };
    for (int i = 0; i < 120; ++i) {
        frame(i);
    }
    counting = true;
    for (int i = 0; i < 240; ++i) {
        frame(i);
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(ticks, 360);
    EXPECT_EQ(seconds, 6);
    EXPECT_EQ(layer->heard, 720);
    EXPECT_EQ(director().lastFrame().quads().size(), 20u);
}

}  // namespace
