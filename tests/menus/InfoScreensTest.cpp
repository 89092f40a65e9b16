/*
 * Drives the settings, controls, how-to-play and day-or-night screens with simulated taps and
 * back-key presses, then checks what they store, play and show. A typical test calls Fresh, puts a
 * scene up with Show, fetches its layer with Running and acts on it. Results are read from the
 * recorded audio requests, the settings store, clsMain or the visibility of nodes. The request
 * record keeps growing during a test, so those that act twice on one screen clear it in between.
 * Leaving a screen goes through a fade, so FinishFade has to run before asking which screen has
 * arrived.
 */
#include "MenuTestWorld.h"
#include "engine/SettingsStore.h"
#include "menus/Controls.h"
#include "menus/DriveInSelection.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "menus/Options.h"
#include "menus/WorldSelection.h"
#include "menus/howToPlay.h"

namespace {

using Kind = engine::AudioRequest::Kind;

class InfoScreensTest : public MenuTestWorld {
protected:
    Options* OpenOptions() {
        Fresh();
        Show(Options::scene());
        return Running<Options>();
    }
    // Falls back to an empty string, so a key that was never written matches neither "on" nor
    // "off" and the comparison fails.
    static std::string Stored(const char* key) {
        return engine::SettingsStore::instance().getString(key, "");
    }
};

// The music and effects items are named for what a tap will do. A visible off item therefore means
// that the sound is currently on, which is the state expected before anything is stored.
TEST_F(InfoScreensTest, FirstRunShowsTheSwitchesThatTurnThingsOff) {
    Options* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->musicOffItem->isVisible());
    EXPECT_FALSE(options->musicOnItem->isVisible());
    EXPECT_TRUE(options->fxOffItem->isVisible());
    EXPECT_FALSE(options->fxOnItem->isVisible());
}

// The click follows the setting that held before the tap: going from on to off gives one click,
// going from off to on gives none.
TEST_F(InfoScreensTest, EffectsSwitchClicksOnlyWhenEffectsWereOn) {
    Options* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    TapNode(options->fxOffItem);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Stored("sound"), "off");
    EXPECT_TRUE(options->fxOnItem->isVisible());
    EXPECT_FALSE(options->fxOffItem->isVisible());

    // Without this the click from the first tap would still be counted and the zero below would
    // fail.
    requests_.clear();
    TapNode(options->fxOnItem);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(Stored("sound"), "on");
    EXPECT_TRUE(options->fxOffItem->isVisible());
    EXPECT_FALSE(options->fxOnItem->isVisible());
}

// These two items are named for the present state, the reverse of the music and effects items: the
// off item is visible while the stored value is off, and tapping it stores "on".
TEST_F(InfoScreensTest, LeftHandedStartsOffAndEachTapTurnsItTheOtherWay) {
    Options* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->leftHandedOffItem->isVisible());
    EXPECT_FALSE(options->leftHandedOnItem->isVisible());
    // The order matters because the second pass starts from the state the first one left. With
    // left true the off item is tapped and "on" is stored; with left false the on item, now
    // showing, is tapped and "off" is stored.
    for (const bool left : {true, false}) {
        requests_.clear();
        TapNode(left ? options->leftHandedOffItem : options->leftHandedOnItem);
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(clsMain::GetData("lefthanded"), left ? "on" : "off");
        EXPECT_EQ(options->leftHandedOnItem->isVisible(), left);
        EXPECT_EQ(options->leftHandedOffItem->isVisible(), !left);
    }
}

// The controls picture shows the pedal and the wheel where the level puts them.
TEST_F(InfoScreensTest, ControlsPictureFollowsTheHand) {
    for (const bool left : {false, true}) {
        // The hand is saved before the scene is built, and the saved value has to survive Fresh
        // for the picture to follow it.
        clsMain::SaveData("lefthanded", left ? "on" : "off");
        Fresh();
        Show(Controls::scene());
        const engine::Node* screen = Running<Controls>();
        ASSERT_NE(screen, nullptr);
        // Checking both images makes sure that one frame replaces the other: a picture holding
        // both, or neither, fails in either pass.
        EXPECT_EQ(FindSprite(screen, "controlsFrameLeft.png") != nullptr, left);
        EXPECT_EQ(FindSprite(screen, "controlsFrame.png") != nullptr, !left);
    }
}

TEST_F(InfoScreensTest, MusicSwitchStopsAtOnceAndRestartsTheMenuTrack) {
    Options* options = OpenOptions();
    TapNode(options->musicOffItem);
    EXPECT_EQ(Stored("music"), "off");
    // More than one stop request is accepted, but a single play request while switching off would
    // fail the next check.
    EXPECT_GE(Requested(Kind::StopMusic), 1);
    EXPECT_EQ(Requested(Kind::PlayMusic), 0);
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_TRUE(options->musicOnItem->isVisible());

    requests_.clear();
    TapNode(options->musicOnItem);
    EXPECT_EQ(Stored("music"), "on");
    EXPECT_EQ(Played("BGMusic.ogg"), 1);
    EXPECT_TRUE(options->musicOffItem->isVisible());
}

TEST_F(InfoScreensTest, BackButtonSoundsTwiceAndTheBackKeyOnce) {
    struct Screen {
        const char* name;
        // Points to the static scene function of the screen, so one loop can build every row and a
        // row can later be recognised by this address.
        std::unique_ptr<engine::Scene> (*make)();
        const char* backImage;
    };
    const Screen screens[] = {
        {"settings", &Options::scene, "backSettingsScreen.png"},
        {"controls", &Controls::scene, "backControlsScreen.png"},
        {"how to play", &howToPlay::scene, "backHowToPlay.png"},
        {"day or night", &DriveInSelection::scene, "backWorldSelection.png"},
    };
    for (const Screen& s : screens) {
        // Four screens with two ways back make eight rounds. The exact click counts rely on each
        // round starting with no requests left from the one before.
        for (const bool button : {true, false}) {
            Fresh();
            Show(s.make());
            // The common base type is enough here, since the loop only searches the layer for its
            // back button.
            engine::Layer* layer = Running<engine::Layer>();
            ASSERT_NE(layer, nullptr) << s.name;
            if (button) {
                TapNode(FindButton(layer, s.backImage));
            } else {
                BackKey();
            }
            EXPECT_EQ(Clicks(), button ? 2 : 1) << s.name << (button ? " button" : " key");
            FinishFade();
            // The day-or-night screen sits one step deeper than the others, so its way back leads
            // to the world choice instead of the main menu.
            const bool arrived = s.make == &DriveInSelection::scene
                                     ? Running<WorldSelection>() != nullptr
                                     : Running<MainMenuScreen>() != nullptr;
            EXPECT_TRUE(arrived) << s.name << (button ? " button" : " key");
        }
    }
}

// The same layer serves as a full screen and as help laid over a level. In a level its back button
// hides it and leaves the scene running; elsewhere it fades to the main menu.
TEST_F(InfoScreensTest, ControlsInsideALevelHasNoBackgroundAndOnlyHidesItself) {
    struct Case {
        bool inLevel;
        bool background;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        Fresh();
        // Set before the layer is created, so that both its pictures and its back button work
        // under the mode being tested.
        clsMain::SetIsInGamePlay(c.inLevel);
        auto scene = std::make_unique<engine::Scene>();
        auto host = std::make_unique<engine::Layer>();
        // The host layer owns the new node and help only points to it. Moving the host and the
        // scene afterwards passes on ownership without moving the node itself, so the pointer
        // stays usable.
        Controls* help = host->addChild(Controls::create());
        ASSERT_NE(help, nullptr);
        scene->addChild(std::move(host));
        Show(std::move(scene));

        EXPECT_EQ(FindSprite(help, "controlsBG.png") != nullptr, c.background);
        EXPECT_NE(FindSprite(help, "controlsFrame.png"), nullptr);
        TapNode(FindButton(help, "backControlsScreen.png"));
        EXPECT_EQ(Clicks(), 2);
        if (c.inLevel) {
            EXPECT_FALSE(help->isVisible());
            // Enough frames for a wrongly started fade to finish. The host still being the first
            // child of the running scene then shows that no scene change took place.
            Frames(70);
            EXPECT_EQ(engine::Director::instance().runningScene()->children().front(),
                      help->parent());
        } else {
            FinishFade();
            EXPECT_NE(Running<MainMenuScreen>(), nullptr);
        }
    }
}

// The third field of a record is its star count. World 3 has 2 stars at night and 3 by day; the
// world 2 record is there to be ignored, as adding its star would turn the day count into 4/60.
TEST_F(InfoScreensTest, DayOrNightNamesTheWorldAndCountsEachMode) {
    clsMain::SetCurrentWorld(3);
    clsMain::SetLevelDataArray("world3night", {"unlocked", "100", "2", "1"});
    clsMain::SetLevelDataArray("world3day", {"unlocked", "100", "3", "1"});
    clsMain::SetLevelDataArray("world2day", {"unlocked", "100", "1", "1"});
    Fresh();
    Show(DriveInSelection::scene());
    auto* screen = Running<DriveInSelection>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Texts(FindButton(screen, "night.png")), std::vector<std::string>{"2/60"});
    EXPECT_EQ(Texts(FindButton(screen, "day.png")), std::vector<std::string>{"3/60"});
    const std::vector<std::string> texts = Texts(screen);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "WORLD: 3"), texts.end());
}

TEST_F(InfoScreensTest, ChoosingAModeStoresItAndOpensItsLevels) {
    for (const char* mode : {"night", "day"}) {
        Fresh();
        // Emptied first, so that only the tap below can account for the mode found afterwards.
        clsMain::SetCurrentDriveIn("");
        Show(DriveInSelection::scene());
        // The mode name doubles as the stem of the button image: "night" finds "night.png".
        TapNode(FindButton(Running<DriveInSelection>(), std::string(mode) + ".png"));
        EXPECT_EQ(Clicks(), 1) << mode;
        EXPECT_EQ(clsMain::GetCurrentDriveIn(), mode);
        FinishFade();
        auto* levels = Running<LevelSelection>();
        ASSERT_NE(levels, nullptr) << mode;
        const std::vector<std::string> texts = Texts(levels);
        // Converted to std::string because comparing two char pointers would compare addresses and
        // not the text.
        const char* title = std::string(mode) == "night" ? "NIGHT" : "DAY";
        EXPECT_NE(std::find(texts.begin(), texts.end(), title), texts.end()) << mode;
    }
}

}  // namespace
