#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "shell/GameRuntime.h"

// The game as a fresh process has it, made anew for each test: a fixture starts it in SetUp
// and stops it in TearDown. Nothing is launched; the test builds the screens it drives and
// steps them a frame of 1/60 s at a time.
class FreshGame {
protected:
    static constexpr float kStep = 1.f / 60.f;

    // Stops the game running before, if any, first: one runtime exists at a time.
    void StartGame(GameRuntimeOptions options) {
        runtime_.reset();
        options.launch = false;
        runtime_ = std::make_unique<GameRuntime>(std::move(options));
    }
    void StopGame() { runtime_.reset(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::instance().drawFrame(kStep);
        }
    }

    // The layer of the running scene, when it is a T.
    template <class T>
    static T* Running() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (scene == nullptr || scene->children().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(scene->children().front());
    }

    // A sink that drops every line, for tests whose missing images are expected.
    static engine::LogSink Quiet() {
        return [](engine::LogLevel, std::string_view, std::string_view) {};
    }
    // A sink that keeps every line as "TAG: message".
    static engine::LogSink KeepIn(std::vector<std::string>& lines) {
        return [&lines](engine::LogLevel, std::string_view tag, std::string_view message) {
            lines.push_back(std::string(tag) + ": " + std::string(message));
        };
    }

    std::unique_ptr<GameRuntime> runtime_;
};
