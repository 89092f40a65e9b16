#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RenderQueue.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

// A director with an 800x480 screen and nothing shown, in a fresh engine for every test.
class CoreStage : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override { restart(); }
    void TearDown() override { runtime_.reset(); }

    // What the engine starts with; a stage that reads images names their folder here.
    virtual engine::RuntimeOptions stageOptions() const { return {}; }
    // A fresh engine, as a new process has it: for each case of a table as for each test.
    void restart() {
        runtime_.reset();
        runtime_ = std::make_unique<engine::Runtime>(stageOptions());
    }

    static engine::Director& director() { return engine::Director::instance(); }

    // Runs a new empty scene (or replaces the shown one at the next frame).
    static engine::Scene* show() {
        auto scene = std::make_unique<engine::Scene>();
        engine::Scene* raw = scene.get();
        director().runWithScene(std::move(scene));
        return raw;
    }

    static void frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) {
            director().drawFrame(dt);
        }
    }

    std::unique_ptr<engine::Runtime> runtime_;
};

// Sets a flag when destroyed, so tests can see when a removed node really goes.
class Watched : public engine::Node {
public:
    explicit Watched(bool* destroyed) : destroyed_(destroyed) {}
    ~Watched() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

// Draws one plain quad whose red channel carries its tag, to read back the draw order.
class Swatch : public engine::Node {
public:
    void draw(engine::RenderQueue& queue, const engine::AffineTransform&) const override {
        queue.pushColor({0.f, 0.f, 1.f, 1.f},
                        engine::Color4B{static_cast<uint8_t>(tag()), 0, 0, 255});
    }
};
