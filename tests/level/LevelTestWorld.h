#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Director.h"
#include "services/clsMain.h"
#include "shell/FreshGame.h"

// A 1280 x 720 screen (visible area: origin (0, 15), 800 x 450 design units) with images written
// into a fresh asset folder, in a fresh game for every test. Scale factors start at 1 so image
// pixels are design units; a test that needs other factors sets them.
class LevelTestWorld : public ::testing::Test, protected FreshGame {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmora-level-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "480" / "levelTexture");
        StartOn(root_);
    }

    void TearDown() override {
        StopGame();
        std::filesystem::remove_all(root_);
    }

    // A fresh game reading its images from this asset folder.
    void StartOn(const std::filesystem::path& assets) {
        GameRuntimeOptions options;
        options.engine.assetRoot = assets.string();
        options.engine.resourceDirectory = "480";
        options.engine.frameSize = {1280.f, 720.f};
        options.engine.logSink = KeepIn(logLines_);
        options.imageScale = ImageScale::DesignUnits;
        StartGame(std::move(options));
    }

    static void SetScales(float scaleW, float scaleH) {
        clsMain::SetCurrentScaleWidth(scaleW);
        clsMain::SetCurrentScaleHeight(scaleH);
        engine::Director::instance().setContentScaleFactor(scaleH);
    }

    // An opaque image of the given size under the resource directory.
    void WriteImage(const std::string& name, int width, int height) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 80, 40, 255));
        const std::filesystem::path path = root_ / "480" / name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    std::filesystem::path root_;
    std::vector<std::string> logLines_;
};
