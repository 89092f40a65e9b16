#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/SettingsStore.h"

// The real settings store on a fresh temporary directory, closed again afterwards.
class StoreOnTempDir : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-services-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(engine::SettingsStore::instance().open(dir_.string()));
    }
    void TearDown() override {
        engine::SettingsStore::instance().close();
        std::filesystem::remove_all(dir_);
    }
    // Closes and reopens the store, so what follows reads what reached the disk.
    void reopen() {
        engine::SettingsStore::instance().close();
        ASSERT_TRUE(engine::SettingsStore::instance().open(dir_.string()));
    }
    std::string raw(const std::string& key) {
        return engine::SettingsStore::instance().getString(key, "");
    }

    std::filesystem::path dir_;
};
