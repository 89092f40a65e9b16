#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/GlSurface.h"
#include "engine/Renderer.h"
#include "services/clsMain.h"
#include "shell/FreshGame.h"
#include "support/TestVideo.h"

// The game drawing with GLES2 on a real offscreen surface of one frame size, over the generated
// pack, its store in a scratch folder: for tests that read back what the game draws.
class DrawnGame : protected FreshGame {
protected:
    // Skips the test when the pack is not built; `scratch` names the store's folder in /tmp.
    void StartDrawnGame(int width, int height, const std::string& scratch) {
        const std::filesystem::path pack(VELMORA_CONTENT_DIR);
        if (!std::filesystem::exists(pack / "480" / "levelXMLFiles" / "level1.xml")) {
            GTEST_SKIP() << "the generated content pack is not built";
        }
        ASSERT_TRUE(startTestVideo()) << SDL_GetError();
        engine::GlSurface::Options window;
        window.pixels = {static_cast<float>(width), static_cast<float>(height)};
        ASSERT_TRUE(surface_.open(window)) << surface_.error();
        std::string pattern = "/tmp/" + scratch + "-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        data_ = pattern;
        GameRuntimeOptions options;
        options.engine.assetRoot = pack.string();
        options.engine.resourceDirectory = "480";
        options.engine.dataDirectory = (data_ / "data").string();
        options.engine.renderer = true;
        options.engine.frameSize = window.pixels;
        options.engine.logSink = Quiet();
        StartGame(std::move(options));
        ASSERT_NE(runtime_->engine().renderer(), nullptr);
        clsMain::SetObjDefn();
    }

    void StopDrawnGame() {
        StopGame();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    std::filesystem::path data_;
    engine::GlSurface surface_;
};
