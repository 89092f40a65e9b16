#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/SettingsStore.h"
#include "shell/FreshGame.h"

// A fresh game for every test with the real settings store on a fresh temporary directory,
// removed again afterwards. A fixture that needs more of the game says so in gameOptions().
class StoreOnTempDir : public testing::Test, protected FreshGame {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-services-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        restart();
    }
    void TearDown() override {
        StopGame();
        std::filesystem::remove_all(dir_);
    }
    virtual GameRuntimeOptions gameOptions() { return {}; }
    // A fresh game on the same directory, so what follows reads what reached the disk.
    void restart() {
        GameRuntimeOptions options = gameOptions();
        options.engine.dataDirectory = dir_.string();
        StartGame(std::move(options));
        ASSERT_TRUE(runtime_->engine().storeOpen());
    }
    std::string raw(const std::string& key) {
        return engine::SettingsStore::instance().getString(key, "");
    }

    std::filesystem::path dir_;
};
