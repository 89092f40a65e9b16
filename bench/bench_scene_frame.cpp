// The engine's frame loop without GL: scene switch check, input, scheduler, actions and the
// walk that fills the render queue, on trees of 100 to 5000 sprites.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchCommandLine.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// Gives the touch input a receiver in the scene, so that the move sent before each frame ends in a
// handler that reads the list's first touch; that read needs a list that is not empty.
class Fingers : public engine::Layer {
public:
    Fingers() { setTouchEnabled(true); }
    void onTouchesMoved(const engine::TouchList& touches) override {
        benchmark::DoNotOptimize(touches.front()->location);
    }
};

void sceneFrame(benchmark::State& state) {
    // The engine in the state the program starts it in; no renderer: the frame ends at its queue.
    engine::Runtime runtime({});
    engine::Director& director = engine::Director::instance();
    engine::Texture strip("strip", 64, 16, std::vector<uint8_t>(size_t{64} * 16 * 4, 255));
    std::vector<engine::SpriteFrame> cels{{&strip, {0.f, 0.f, 16.f, 16.f}},
                                          {&strip, {16.f, 0.f, 16.f, 16.f}},
                                          {&strip, {32.f, 0.f, 16.f, 16.f}}};

    auto scene = std::make_unique<engine::Scene>();
    auto* layer = scene->addChild(std::make_unique<Fingers>());
    auto* map = layer->addChild(std::make_unique<engine::Node>());
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // The z orders run from -6 to 0 and start again: sprite 6 gets 0, sprite 7 gets -6, so the
        // order of adding is not the draw order.
        engine::Sprite* sprite = map->addChild(engine::Sprite::createWithFrame(cels[0]), i % 7 - 6);
        const int column = i % 80, row = i / 80;
        sprite->setPosition(static_cast<float>(column) * 10.f, static_cast<float>(row) * 10.f);
        sprite->setRotation(static_cast<float>(i % 360));
        // One sprite in ten animates, 500 of 5000, so the actions' share of the work grows with
        // the tree.
        if (i % 10 == 0) {
            sprite->runAction(engine::RepeatForever::create(engine::Animate::create(cels, 0.1f)));
        }
    }
    float drift = 0.f;
    // Moving the parent shifts every sprite below it each frame. The callback holds references to
    // the locals drift and map, so it must not run once this function has returned.
    layer->scheduleUpdate([&](float dt) {
        drift += dt;
        map->setPosition(drift, 0.f);
    });
    director.runWithScene(std::move(scene));
    director.input().touchBegan(1, {400.f, 240.f});

    int frame = 0;
    for (auto _ : state) {
        // x goes from 400 to 449 and then back to 400, so each move differs from the one before.
        director.input().touchMoved(1, {400.f + static_cast<float>(frame++ % 50), 240.f});
        director.drawFrame(1.f / 60.f);
        benchmark::DoNotOptimize(director.lastFrame().quads().data());
    }
    // Counts sprites, not frames: 200 frames of 1000 sprites are 200000 items, which makes the
    // rates of the three sizes comparable.
    state.SetItemsProcessed(state.iterations() * count);
    director.reset();
}
BENCHMARK(sceneFrame)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace

int main(int argc, char** argv) {
    return runGoogleBenchmarks(
        argc, argv, "bench_scene_frame",
        "The engine's frame loop without GL on trees of 100 to 5000 sprites.");
}
