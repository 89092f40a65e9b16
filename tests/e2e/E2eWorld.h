#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameSession.h"
#include "services/clsMain.h"
#include "shell/GameRuntime.h"

// A fresh data folder per test and the game started on it.
class E2eWorld : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(VELMORA_CONTENT_DIR) / "480")) {
            GTEST_SKIP() << "the generated content pack is not built";
        }
        char pattern[] = "/tmp/velmora-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
    }

    void TearDown() override {
        game_.reset();
        withoutScreens_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    GameSession& Launch(bool collisionOutlines = false) {
        game_.reset();
        withoutScreens_.reset();
        game_ = std::make_unique<GameSession>(dataDir_, collisionOutlines);
        EXPECT_TRUE(game_->launched());
        return *game_;
    }

    // The game on the data folder as a fresh process has it, with no session and no screen
    // (a running session ends first): to put progress in place before Launch, or to read what
    // reached the disk after a run.
    void StartWithoutScreens() {
        game_.reset();
        withoutScreens_.reset();
        GameRuntimeOptions options;
        options.engine.dataDirectory = dataDir_.string();
        options.launch = false;
        withoutScreens_ = std::make_unique<GameRuntime>(std::move(options));
        ASSERT_TRUE(withoutScreens_->engine().storeOpen());
    }

    // Opens the levels of world 1 by day up to `level` in the store, before a launch.
    void UnlockUpTo(int level) {
        StartWithoutScreens();
        for (int n = 2; n <= level; ++n) {
            clsMain::UnlockThisLevel("world1day", std::to_string(n));
        }
        withoutScreens_.reset();
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<GameSession> game_;
    std::unique_ptr<GameRuntime> withoutScreens_;
};
