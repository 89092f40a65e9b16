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
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "services/clsMain.h"

// A 1280 x 720 screen (visible area: origin (0, 15), 800 x 450 design units) with images written
// into a fresh asset folder. Scale factors start at 1 so image pixels are design units; a test
// that needs other factors sets them. Caches and the map offset start empty for every test.
class LevelTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmora-level-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "480" / "levelTexture");
        engine::FileUtils::instance().setAssetRoot(root_.string());
        engine::FileUtils::instance().setResourceDirectory("480");

        engine::GLView& view = engine::GLView::shared();
        view.setFrameSize({1280.f, 720.f});
        view.setDesignResolution({800.f, 480.f});
        engine::Director::instance().setGLView(&view);
        SetScales(1.f, 1.f);
        clsMain::SetMapX(0.f);
        clsMain::SetMapY(0.f);
        clsMain::SetIsStartedGame(false);
        engine::TextureCache::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::setLogSink(
            [this](engine::LogLevel, std::string_view tag, std::string_view message) {
                logLines_.push_back(std::string(tag) + ": " + std::string(message));
            });
    }

    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::TextureCache::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        std::filesystem::remove_all(root_);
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
