#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameSession.h"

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
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    GameSession& Launch(bool collisionOutlines = false) {
        game_ = std::make_unique<GameSession>(dataDir_, collisionOutlines);
        EXPECT_TRUE(game_->launched());
        return *game_;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<GameSession> game_;
};
