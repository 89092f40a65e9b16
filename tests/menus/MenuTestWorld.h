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
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "services/clsMain.h"
#include "shell/FreshGame.h"

// An 800 x 480 screen (scale factors 1, design units = pixels) over a fresh asset folder holding
// every image the menu screens and the level's panels name, the real settings store on a fresh
// directory and the audio engine on the dummy driver, with every request recorded, in a fresh
// game for every test. Screens are driven through the director with a fixed 1/60 s step.
class MenuTestWorld : public ::testing::Test, protected FreshGame {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char pattern[] = "/tmp/velmora-menus-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        Start();
    }

    // Starts the game anew on the same store and images, as the next launch would find them.
    void Restart() {
        StopGame();
        Start();
    }

    // The images are the same for every test; they are written once.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/velmora-menu-assets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        assets_ = pattern;
        std::filesystem::create_directories(assets_ / "480");
        WriteImages();
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(assets_); }

    void TearDown() override {
        StopGame();
        std::filesystem::remove_all(root_);
    }

    void Start() {
        GameRuntimeOptions options;
        options.engine.assetRoot = assets_.string();
        options.engine.resourceDirectory = "480";
        options.engine.dataDirectory = (root_ / "store").string();
        options.engine.audio = true;
        options.engine.audioObserver = [this](const engine::AudioRequest& r) {
            requests_.push_back({r.kind, std::filesystem::path(r.path).filename().string()});
        };
        options.engine.logSink = Quiet();
        StartGame(std::move(options));
        ASSERT_TRUE(runtime_->engine().storeOpen());
        ASSERT_TRUE(runtime_->engine().audioOpen());
        // The screens open on the first world by day, on its first level.
        clsMain::SetCurrentWorld(1);
        clsMain::SetCurrentDriveIn("day");
        clsMain::SetCurrentLevel(1);
    }

    // Drops every scene and callback; call it before building the next screen to show.
    static void Fresh() { engine::Director::instance().reset(); }

    // Runs a scene and gives it its first frame.
    void Show(std::unique_ptr<engine::Scene> scene) {
        engine::Director::instance().runWithScene(std::move(scene));
        Frames(1);
        requests_.clear();
    }

    // Enough frames for a one-second fade to end and the new scene to settle.
    static void FinishFade() { Frames(70); }

    // Input in design units (y up) on this 800 x 480 screen, where a pixel is a design unit.
    static engine::Vec2 Pixel(engine::Vec2 design) { return {design.x, 480.f - design.y}; }
    static void Press(engine::Vec2 at, int id = 1) {
        engine::Director::instance().input().touchBegan(id, Pixel(at));
    }
    static void MoveTo(engine::Vec2 at, int id = 1) {
        engine::Director::instance().input().touchMoved(id, Pixel(at));
    }
    static void Release(engine::Vec2 at, int id = 1) {
        engine::Director::instance().input().touchEnded(id, Pixel(at));
    }
    static void Cancel(engine::Vec2 at, int id = 1) {
        engine::Director::instance().input().touchCancelled(id, Pixel(at));
    }
    static void Tap(engine::Vec2 at) {
        Press(at);
        Release(at);
        Frames(1);
    }
    // A drag through the given points, one move a frame, released at the last one.
    static void Drag(const std::vector<engine::Vec2>& path) {
        Press(path.front());
        Frames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            MoveTo(path[i]);
            Frames(1);
        }
        Release(path.back());
        Frames(1);
    }
    static void BackKey() {
        engine::Director::instance().input().backKey();
        Frames(1);
    }
    // The centre of a node in design units.
    static engine::Vec2 CentreOf(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }
    static void TapNode(const engine::Node* node) { Tap(CentreOf(node)); }

    // How often the effect or music file was asked to play since the last clear.
    int Played(std::string_view file) const {
        int n = 0;
        for (const Request& r : requests_) {
            const bool play = r.kind == engine::AudioRequest::Kind::PlayEffect ||
                              r.kind == engine::AudioRequest::Kind::PlayMusic;
            n += play && r.file == file ? 1 : 0;
        }
        return n;
    }
    int Requested(engine::AudioRequest::Kind kind) const {
        int n = 0;
        for (const Request& r : requests_) {
            n += r.kind == kind ? 1 : 0;
        }
        return n;
    }
    int Clicks() const { return Played("ButtonSound.ogg"); }
    int Scrolls() const { return Played("sfx_scroll3.ogg"); }

    // Leaves the screen `open` shows by the back button at the foot of the screen (one click)
    // and, shown afresh, by the back key (no sound); both times the fade ends on a Previous.
    template <class Previous, class Open>
    void ExpectBackLeadsTo(Open open) {
        for (const bool button : {true, false}) {
            SCOPED_TRACE(button ? "back button" : "back key");
            open();
            if (button) {
                Tap({400.f, 27.5f});
            } else {
                BackKey();
            }
            EXPECT_EQ(Clicks(), button ? 1 : 0);
            FinishFade();
            EXPECT_NE(Running<Previous>(), nullptr);
        }
    }

    // The image a sprite shows.
    static std::string ImageOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (sprite == nullptr || sprite->texture() == nullptr) {
            return "";
        }
        return std::filesystem::path(sprite->texture()->source()).filename().string();
    }
    // Whether any descendant sprite shows the image.
    static bool Shows(const engine::Node* node, std::string_view image) {
        for (const engine::Node* child : node->children()) {
            if (ImageOf(child) == image || Shows(child, image)) {
                return true;
            }
        }
        return false;
    }
    // Every label text in the subtree, in tree order.
    static std::vector<std::string> Texts(const engine::Node* node) {
        std::vector<std::string> texts;
        for (const engine::Node* child : node->children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                texts.push_back(label->string());
            }
            for (std::string& text : Texts(child)) {
                texts.push_back(std::move(text));
            }
        }
        return texts;
    }
    // The first button in the subtree whose normal image is `image`.
    static engine::MenuItemImage* FindButton(const engine::Node* node, std::string_view image) {
        for (engine::Node* child : node->children()) {
            auto* item = dynamic_cast<engine::MenuItemImage*>(child);
            if (item != nullptr && !item->children().empty() &&
                ImageOf(item->children().front()) == image) {
                return item;
            }
            if (engine::MenuItemImage* found = FindButton(child, image)) {
                return found;
            }
        }
        return nullptr;
    }
    // The first direct child sprite showing `image`.
    static engine::Node* FindSprite(const engine::Node* node, std::string_view image) {
        for (engine::Node* child : node->children()) {
            if (ImageOf(child) == image) {
                return child;
            }
        }
        return nullptr;
    }
    static std::vector<std::string> ChildImages(const engine::Node* node) {
        std::vector<std::string> images;
        for (const engine::Node* child : node->children()) {
            images.push_back(ImageOf(child));
        }
        return images;
    }

    struct Request {
        engine::AudioRequest::Kind kind;
        std::string file;
    };
    std::vector<Request> requests_;
    std::filesystem::path root_;
    static inline std::filesystem::path assets_;

private:
    static void WriteImage(const std::string& name, int width, int height) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 90, 140, 200, 255));
        const std::filesystem::path path = assets_ / "480" / name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    static void WriteImages() {
        struct Image {
            const char* name;
            int width, height;
            bool button;
        };
        static const Image images[] = {
            {"intro.png", 800, 480, false},
            {"background.png", 800, 480, false},
            {"bgWorldSelection.png", 800, 480, false},
            {"PlayMode.png", 800, 480, false},
            {"backgroundLevelScreen.png", 800, 480, false},
            {"bgSettings.png", 800, 480, false},
            {"controlsBG.png", 800, 480, false},
            {"howToPlayBG.png", 800, 480, false},
            {"logo.png", 451, 133, false},
            {"stand.png", 246, 425, false},
            {"alert1.png", 400, 250, false},
            {"close_icon.png", 40, 40, false},
            {"more_from_zorvu.png", 150, 50, true},
            {"googleplay.png", 150, 50, true},
            {"play.png", 200, 60, true},
            {"settings_button_main.png", 200, 60, true},
            {"controls_button_main.png", 200, 60, true},
            {"howtoplay_button_main.png", 200, 60, true},
            {"tellafriend.png", 200, 50, true},
            {"facebookButton.png", 60, 60, true},
            {"newgame.png", 120, 60, true},
            {"worldtext.png", 260, 84, false},
            {"levelText.png", 260, 84, false},
            {"SettingsText.png", 260, 84, false},
            {"controlsText.png", 260, 84, false},
            {"howToPlayText.png", 260, 84, false},
            {"subBGSettingsScreen.png", 588, 315, false},
            {"controlsFrame.png", 588, 315, false},
            {"controlsFrameLeft.png", 588, 315, false},
            {"howToPlayFrame.png", 588, 315, false},
            {"musicon.png", 200, 60, true},
            {"musicoff.png", 200, 60, true},
            {"fxon.png", 200, 60, true},
            {"fxoff.png", 200, 60, true},
            {"lefthanded_on.png", 200, 60, true},
            {"lefthanded_off.png", 200, 60, true},
            {"backSettingsScreen.png", 150, 50, true},
            {"backControlsScreen.png", 150, 50, true},
            {"backHowToPlay.png", 150, 50, true},
            {"backWorldSelection.png", 150, 50, true},
            {"backLevelSelection.png", 150, 50, true},
            {"arrowleft.png", 60, 80, true},
            {"arrowright.png", 60, 80, true},
            {"world1Sub.png", 300, 200, true},
            {"world2Sub.png", 300, 200, true},
            {"world3Sub.png", 300, 200, true},
            {"world4Sub.png", 300, 200, false},
            {"world.png", 300, 200, false},
            {"worldLocked.png", 100, 100, false},
            {"worldStatus.png", 120, 40, false},
            {"totalWorldStatus.png", 120, 40, false},
            {"day.png", 250, 200, true},
            {"night.png", 250, 200, true},
            {"levelObject.png", 80, 80, true},
            {"starYellow.png", 20, 20, false},
            {"starBlack.png", 20, 20, false},
            {"lock.png", 40, 40, false},
            {"lockShadow.png", 50, 50, false},
            {"pauseBG.png", 300, 400, false},
            {"highScoreBGInPause.png", 100, 60, false},
            {"resumeInPause.png", 150, 40, true},
            {"retryInPause.png", 150, 40, true},
            {"music_on_pause.png", 150, 40, true},
            {"music_off_pause.png", 150, 40, true},
            {"fx_on_pause.png", 150, 40, true},
            {"fx_off_pause.png", 150, 40, true},
            {"exitInPause.png", 150, 40, true},
            {"rate_pause.png", 150, 40, true},
            {"rateusBG.png", 400, 300, false},
            {"dontAskBtn.png", 150, 40, true},
            {"notNowBtn.png", 150, 40, true},
            {"leverStatus_helpBG.png", 60, 60, true},
            {"levelFailed.png", 400, 300, false},
            {"menuInLevelFailed.png", 150, 40, true},
            {"retryInLevelFailed.png", 150, 40, true},
            {"levelComplete_shadow.png", 400, 300, false},
            {"levelComplete_BG.png", 380, 280, false},
            {"levelComplete_star.png", 30, 30, false},
            {"levelComplete_star_dim.png", 30, 30, false},
            {"levelComplete_next.png", 80, 40, true},
            {"levelComplete_retry.png", 80, 40, true},
            {"levelComplete_menu.png", 80, 40, true},
            // What a level's objects and controls are drawn with.
            {"levelTexture/car.png", 60, 30, false},
            {"levelTexture/lot.png", 100, 60, false},
            {"levelTexture/blocks.png", 80, 80, false},
            {"levelTexture/cone.png", 20, 20, false},
            {"levelTexture/ground.png", 200, 200, false},
            {"carTexture/wheel.png", 8, 4, false},
            {"carTexture/damaged/Model1_Green_1.png", 60, 30, false},
            {"carTexture/damaged/Model1_Green_2.png", 60, 30, false},
            {"carTexture/damaged/Model1_Green_3.png", 60, 30, false},
            {"carlight.png", 60, 30, false},
            {"nightLight.png", 64, 64, false},
            {"accBase.png", 80, 120, false},
            {"accObject.png", 60, 40, false},
            {"steerObject.png", 120, 120, false},
        };
        for (const Image& image : images) {
            WriteImage(image.name, image.width, image.height);
            if (image.button) {
                std::string pressed = image.name;
                pressed.insert(pressed.size() - 4, "click");
                WriteImage(pressed, image.width, image.height);
            }
        }
    }
};
