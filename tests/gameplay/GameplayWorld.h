#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/clsMain.h"
#include "shell/FreshGame.h"

// An 800 x 480 screen (scale factors 1, so level pixels are design units) over a fresh asset
// folder holding the test catalogue, the chosen level files and small images, with the real
// settings store on a temporary directory, in a fresh game for every test. Effects and music
// asked of the audio engine are recorded by file name.
class GameplayWorld : public ::testing::Test, protected FreshGame {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmora-gameplay-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "480" / "levelXMLFiles");
        std::filesystem::create_directories(root_ / "480" / "ObjectXMLFiles");
        std::filesystem::copy_file(Fixture("ObjDefinitions.xml"),
                                   root_ / "480" / "ObjectXMLFiles" / "ObjDefinitions.xml");
        WriteImages();
        Start();
        clsMain::SetObjDefn();
    }

    void TearDown() override {
        StopGame();
        std::filesystem::remove_all(root_);
    }

    // A fresh game on this test's store and these assets, as the next launch would find them.
    void Start() { Start(root_); }
    void Start(const std::filesystem::path& assets) { Start(Options(assets)); }
    void Start(GameRuntimeOptions options) {
        StartGame(std::move(options));
        ASSERT_TRUE(runtime_->engine().storeOpen());
    }
    // The fixture's store, log and sound recorders over these assets.
    GameRuntimeOptions Options(const std::filesystem::path& assets) {
        GameRuntimeOptions options;
        options.engine.assetRoot = assets.string();
        options.engine.resourceDirectory = "480";
        options.engine.dataDirectory = (root_ / "data").string();
        options.engine.logSink = KeepIn(logLines_);
        options.engine.audioObserver = [this](const engine::AudioRequest& r) {
            if (r.kind == engine::AudioRequest::Kind::PlayEffect ||
                r.kind == engine::AudioRequest::Kind::PlayMusic) {
                sounds_.push_back(std::filesystem::path(std::string(r.path)).filename().string());
            }
        };
        return options;
    }

    static std::filesystem::path Fixture(const std::string& name) {
        return std::filesystem::path(VELMORA_FIXTURES_DIR) / "gameplay" / name;
    }

    // Installs a level file of tests/fixtures/gameplay/levels as the file of (world, level).
    void UseLevel(const std::string& fixture, int world, int level) {
        const auto target = root_ / "480" / GamePlay::LevelFilePath(world, level);
        std::filesystem::copy_file(Fixture("levels/" + fixture), target,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Opens the level scene as the loading screen would and returns its layer (nullptr when
    // the scene opened empty).
    GamePlay* Open(int world, int level, const std::string& driveIn) {
        clsMain::SetCurrentWorld(world);
        clsMain::SetCurrentLevel(level);
        clsMain::SetCurrentDriveIn(driveIn);
        engine::Director::instance().runWithScene(GamePlay::scene());
        return GamePlay::Current();
    }

    // Drops the open level and all it scheduled, before the next case opens another.
    static void CloseLevel() { engine::Director::instance().reset(); }

    // Runs frames until the drive has started (by day: a second and the glide to the car).
    static void UntilStarted(int limit = 600) {
        for (int i = 0; i < limit && !clsMain::GetIsStartedGame(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(clsMain::GetIsStartedGame());
    }

    static LevelObject& Car(GamePlay& level) { return level.levelObjects[level.carIndex]; }

    // Holds the pedal at `offset` above rest, as a finger keeping it there would.
    static void HoldPedal(GamePlay& level, float offset) {
        level.pedalHeld = true;
        level.pedal->setPosition(level.pedalRestPos.x, level.pedalRestPos.y + offset);
    }

    void WriteImage(const std::string& name, int width, int height) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 90, 140, 200, 255));
        const std::filesystem::path path = root_ / "480" / name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    int CountSounds(const std::string& file) const {
        int n = 0;
        for (const std::string& s : sounds_) {
            n += s == file ? 1 : 0;
        }
        return n;
    }

    std::filesystem::path root_;
    std::vector<std::string> logLines_;
    std::vector<std::string> sounds_;

private:
    void WriteImages() {
        struct Image {
            const char* name;
            int width;
            int height;
        };
        const Image images[] = {
            {"levelTexture/car.png", 60, 30},
            {"levelTexture/lot.png", 100, 60},
            {"levelTexture/blocks.png", 80, 80},
            {"levelTexture/cone.png", 20, 20},
            {"levelTexture/ground.png", 200, 200},
            {"carTexture/wheel.png", 8, 4},
            {"carTexture/damaged/Model1_Green_1.png", 60, 30},
            {"carTexture/damaged/Model1_Green_2.png", 60, 30},
            {"carTexture/damaged/Model1_Green_3.png", 60, 30},
            {"carlight.png", 60, 30},
            {"nightLight.png", 64, 64},
            {"accBase.png", 80, 120},
            {"accObject.png", 60, 40},
            {"steerObject.png", 120, 120},
            {"crashShadow.png", 300, 80},
            {"crashObj.png", 60, 40},
            {"helpForPedal.png", 50, 30},
            {"helpForPark.png", 50, 30},
            {"helpForSteer.png", 50, 30},
            {"levelComplete_shadow.png", 400, 300},
            {"levelComplete_BG.png", 380, 280},
            {"levelComplete_star.png", 30, 30},
            {"levelComplete_star_dim.png", 30, 30},
            {"cool.png", 120, 60},
            {"awesome.png", 120, 60},
            {"perfect.png", 120, 60},
            {"levelComplete_highScore.png", 140, 60},
        };
        for (const Image& image : images) {
            WriteImage(image.name, image.width, image.height);
        }
        const char* buttons[] = {
            "leverStatus_helpBG.png", "resumeInPause.png",      "retryInPause.png",
            "music_on_pause.png",     "music_off_pause.png",    "fx_on_pause.png",
            "fx_off_pause.png",       "exitInPause.png",        "rate_pause.png",
            "menuInLevelFailed.png",  "retryInLevelFailed.png", "dontAskBtn.png",
            "notNowBtn.png",          "levelComplete_next.png", "levelComplete_retry.png",
            "levelComplete_menu.png", "close_icon.png",         "more_from_zorvu.png",
            "googleplay.png",         "facebookButton.png",
        };
        for (const char* button : buttons) {
            WriteImage(button, 40, 20);
        }
    }
};
