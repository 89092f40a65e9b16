// The switches of the settings screen and of a level's pause layer, as the game shows them over
// the generated pack: each one shown reads the state its setting is in, never what a press
// would make of it.
#include "Images.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gameplay/LevelFace.h"
#include "menus/Options.h"
#include "services/Handedness.h"
#include "services/clsMain.h"
#include "shell/GameRuntime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The caption of whichever of a switch's two items is shown; "both" or "neither" otherwise.
std::string ShownCaption(const engine::Node* a, const engine::Node* b) {
    // Two items that are both visible or both hidden tell no state, so they get a word that no
    // State() text equals. A null item gives "neither" even when its partner is visible.
    if (a == nullptr || b == nullptr || a->isVisible() == b->isVisible()) {
        return a != nullptr && b != nullptr && a->isVisible() ? "both" : "neither";
    }
    const engine::Node* shown = a->isVisible() ? a : b;
    // The caption comes from the first visible sprite that has a texture, by its file name alone,
    // so the folder the image was loaded from plays no part. Visible children that are not sprites
    // are passed over.
    for (const engine::Node* child : shown->children()) {
        const auto* picture = dynamic_cast<const engine::Sprite*>(child);
        if (picture != nullptr && picture->isVisible() && picture->texture() != nullptr) {
            return gen::ButtonCaption(fs::path(picture->texture()->source()).filename().string());
        }
    }
    return "no picture";
}

// The text to compare ShownCaption with: State("MUSIC", true) is "MUSIC: ON" and State("MUSIC",
// false) is "MUSIC: OFF".
std::string State(const char* name, bool on) {
    return std::string(name) + (on ? ": ON" : ": OFF");
}

// Gives each test a game runtime of its own over the generated pack, with a new temporary folder
// for its data, so that settings flipped in one test are not stored where the next one reads.
class SwitchCaptions : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path pack(VELMORA_CONTENT_DIR);
        // A skip here leaves SetUp at once and the test body does not run, but TearDown still
        // does, with a null runtime and an empty path.
        if (!fs::exists(pack / "480" / "levelXMLFiles" / "level1.xml")) {
            GTEST_SKIP() << "the generated content pack is not built";
        }
        // The last argument, 0, keeps a driver already named in the environment. Otherwise SDL's
        // dummy driver lets audio be switched on below on a machine with no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // mkdtemp writes the folder's name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/velmora-switches-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        data_ = pattern;
        GameRuntimeOptions options;
        options.launch = false;
        options.engine.assetRoot = pack.string();
        options.engine.resourceDirectory = "480";
        options.engine.dataDirectory = data_.string();
        options.engine.audio = true;
        options.engine.logSink = [](engine::LogLevel, std::string_view, std::string_view) {};
        runtime_ = std::make_unique<GameRuntime>(std::move(options));
        ASSERT_TRUE(runtime_->engine().storeOpen());
        clsMain::SetObjDefn();
    }

    void TearDown() override {
        // The runtime was given this folder for its data, so it is destroyed before the folder is
        // removed. The error_code form keeps a failed removal from throwing out of TearDown.
        runtime_.reset();
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }

    // Stores the three settings as given, flipping each switch as a press does.
    static void Set(bool music, bool sound, bool leftHanded) {
        // SetMusic and SetSound take no value and only turn the setting over, so the present state
        // is compared first. An unconditional call would undo a setting that is already right.
        if (clsMain::IsMusicOn() != music) {
            clsMain::SetMusic();
        }
        if (clsMain::IsSoundOn() != sound) {
            clsMain::SetSound();
        }
        Handedness::SetLeftHanded(leftHanded);
    }

    // Takes a function that makes the scene, not the scene itself, so that it is built after the
    // director's reset and reads the settings stored just before. One frame is then drawn before
    // anything is checked.
    template <class Make>
    static void Show(Make make) {
        engine::Director::instance().reset();
        engine::Director::instance().runWithScene(make());
        engine::Director::instance().drawFrame(1.f / 60.f);
    }

    fs::path data_;
    std::unique_ptr<GameRuntime> runtime_;
};

struct Settings {
    bool music, sound, leftHanded;
};

// Across the four rows, each two of the three settings meet in all four combinations of on and
// off. A switch that followed its neighbour's setting would therefore read wrongly in at least one
// row.
const Settings kSettings[] = {
    {true, true, false}, {false, true, true}, {true, false, true}, {false, false, false}};

TEST_F(SwitchCaptions, EverySettingsSwitchReadsTheStateOfItsSetting) {
    for (const Settings& s : kSettings) {
        Set(s.music, s.sound, s.leftHanded);
        Show([] { return Options::scene(); });
        engine::Scene* scene = engine::Director::instance().runningScene();
        ASSERT_TRUE(scene != nullptr && !scene->children().empty());
        const auto* options = dynamic_cast<const Options*>(scene->children().front());
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(ShownCaption(options->musicOnItem, options->musicOffItem),
                  State("MUSIC", s.music));
        EXPECT_EQ(ShownCaption(options->fxOnItem, options->fxOffItem), State("SOUND", s.sound));
        EXPECT_EQ(ShownCaption(options->leftHandedOnItem, options->leftHandedOffItem),
                  State("LEFT-HANDED", s.leftHanded));

        // A press turns the setting over, and the picture with it.
        options->musicOnItem->isVisible() ? options->musicOnItem->activate()
                                          : options->musicOffItem->activate();
        // The press leaves the music setting turned over, which does not upset the next row, since
        // Set() compares before it flips. After the first row music is off, as the second row
        // wants it.
        EXPECT_EQ(ShownCaption(options->musicOnItem, options->musicOffItem),
                  State("MUSIC", !s.music));
    }
}

TEST_F(SwitchCaptions, EveryPauseSwitchReadsTheStateOfItsSetting) {
    // LevelFace::Scene() takes no arguments, so world, level and time of day are set here before
    // the first scene is made.
    clsMain::SetCurrentWorld(1);
    clsMain::SetCurrentLevel(1);
    clsMain::SetCurrentDriveIn("day");
    for (const Settings& s : kSettings) {
        Set(s.music, s.sound, s.leftHanded);
        clsMain::SetIsStartedGame(false);
        Show([] { return LevelFace::Scene(); });
        const std::optional<LevelFace> level = LevelFace::Running();
        // Running() may come back empty, so this must stop the test before the level is used.
        ASSERT_TRUE(level);
        using Part = LevelView::Part;
        const LevelView view = level->view();
        EXPECT_EQ(ShownCaption(view.part(Part::MusicOn), view.part(Part::MusicOff)),
                  State("MUSIC", s.music));
        EXPECT_EQ(ShownCaption(view.part(Part::EffectsOn), view.part(Part::EffectsOff)),
                  State("SOUND", s.sound));
    }
}

}  // namespace
