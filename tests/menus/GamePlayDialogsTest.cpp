/*
 * Plays through the dialogs that can cover a running level: rating offer, promotion, pause layer
 * and in-level help. Each test opens a level, presses buttons or the back key, or calls a menu
 * handler directly, and then reads the level's public state. Side effects are checked through what
 * the fixture records: audio requests in requests_, opened addresses in opened_, and the answers
 * kept by clsMain. Two flags matter throughout: isPlaying says whether the level is halted, and
 * clsMain's started flag says whether its opening has finished.
 */
#include <filesystem>

#include "MenuTestWorld.h"
#include "bridge/NativeBridge.h"
#include "engine/JavaBridge.h"
#include "gameplay/DrivingInput.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "menus/Controls.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "services/ScreenFit.h"

namespace {

// A real level scene over the level fixtures of the gameplay tests: a car facing a lot across
// open ground, in world 2 by day unless a test says otherwise (no tutorial hints there).
class GamePlayDialogsTest : public MenuTestWorld {
protected:
    void SetUp() override {
        MenuTestWorld::SetUp();
        const std::filesystem::path fixtures =
            std::filesystem::path(VELMORA_FIXTURES_DIR) / "gameplay";
        const std::filesystem::path assets = assets_ / "480";
        std::filesystem::create_directories(assets / "ObjectXMLFiles");
        std::filesystem::create_directories(assets / "levelXMLFiles");
        std::filesystem::copy_file(fixtures / "ObjDefinitions.xml",
                                   assets / "ObjectXMLFiles" / "ObjDefinitions.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        // All twenty levels of world 2 share one layout, so differences between level numbers come
        // from the game's rules and not from the map.
        for (int level = 1; level <= 20; ++level) {
            std::filesystem::copy_file(fixtures / "levels" / "basic.xml",
                                       assets / GamePlay::LevelFilePath(2, level),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // Called after the copying, so the object definitions are already in the asset folder.
        clsMain::SetObjDefn();
        // Stands in for the platform call that opens an address, so a test can count and read the
        // addresses.
        engine::JavaBridge::instance().registerHandler(
            kJavaActivityClass, "openURL", kJavaStringMethodSignature,
            [this](const std::string& address) { opened_.push_back(address); });
    }

    // World, time of day and level must be set before the scene is made. Data saved with SaveData
    // beforehand survives the fresh start, which the rating tests depend on.
    GamePlay* OpenLevel(int level) {
        Fresh();
        clsMain::SetCurrentWorld(2);
        clsMain::SetCurrentDriveIn("day");
        clsMain::SetCurrentLevel(level);
        Show(GamePlay::scene());
        GamePlay* scene = GamePlay::Current();
        // A function that returns a value cannot use ASSERT, so callers may still receive null
        // here.
        EXPECT_NE(scene, nullptr);
        // The null test comes first, so the load flag is not read through a null pointer.
        EXPECT_FALSE(scene == nullptr || scene->levelLoadFailed);
        return scene;
    }
    // Runs frames until the opening is over, and returns at once if the drive has already started.
    // A failed ASSERT here ends this helper but not the calling test.
    static void UntilStarted() {
        // The limit of 600 frames turns an opening that never finishes, for example under a panel
        // that halts the level, into a failure instead of an endless loop.
        for (int i = 0; i < 600 && !clsMain::GetIsStartedGame(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(clsMain::GetIsStartedGame());
    }
    static std::string Stored(const char* key) { return clsMain::GetData(key); }

    std::vector<std::string> opened_;
};

TEST_F(GamePlayDialogsTest, OpeningALevelOffersRatingOrThePromotion) {
    struct Case {
        int level;
        const char* answer;
        bool rate;
        bool promo;
    };
    // An answer of notnow lets the offer return on a later level, while neverask silences it. The
    // promotion ignores the answer: level 6 shows it either way. Level 12 offers rating, so the
    // promotion does not come on every sixth level.
    const Case cases[] = {
        {1, "", false, false},         {3, "", true, false},         {9, "notnow", true, false},
        {9, "neverask", false, false}, {6, "", false, true},         {6, "neverask", false, true},
        {12, "notnow", true, false},   {10, "notnow", false, false},
    };
    for (const Case& c : cases) {
        clsMain::SaveData("rateusnow", c.answer);
        GamePlay* level = OpenLevel(c.level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->rateUsPanel->isVisible(), c.rate) << "level " << c.level << c.answer;
        EXPECT_EQ(level->promoPanel->isVisible(), c.promo) << "level " << c.level << c.answer;
        // Either panel alone is enough to keep the level from running.
        EXPECT_EQ(level->isPlaying, !c.rate && !c.promo) << "level " << c.level << c.answer;
    }
}

TEST_F(GamePlayDialogsTest, RateOfferAnswersAreStoredAndPlayGoesOn) {
    struct Case {
        const char* button;
        const char* stored;
        bool opensStore;
    };
    // Going to rate stores the same answer as refusing for good, so a player who has rated is not
    // asked again.
    const Case cases[] = {{"notNowBtn.png", "notnow", false},
                          {"dontAskBtn.png", "neverask", false},
                          {"rate_pause.png", "neverask", true}};
    for (const Case& c : cases) {
        // Clears the answer of the previous case; a stored neverask would keep the panel from
        // showing.
        clsMain::SaveData("rateusnow", "");
        opened_.clear();
        GamePlay* level = OpenLevel(3);
        ASSERT_TRUE(level->rateUsPanel->isVisible());
        TapNode(FindButton(level->rateUsPanel, c.button));
        EXPECT_EQ(Clicks(), 1) << c.button;
        EXPECT_EQ(Stored("rateusnow"), c.stored) << c.button;
        EXPECT_FALSE(level->rateUsPanel->isVisible()) << c.button;
        EXPECT_TRUE(level->isPlaying) << c.button;
        EXPECT_EQ(opened_.size(), c.opensStore ? 1u : 0u) << c.button;
    }
}

// After a finished level the score counts up. A press during that time sets the skip flag and does
// nothing else; the same handler acts in full once the count is done.
TEST_F(GamePlayDialogsTest, MenuOrRateDuringTheCountUpOnlyHurriesIt) {
    using Action = void (GamePlay::*)(GamePlay::MenuItem*);
    struct Case {
        const char* what;
        Action action;
    };
    const Case cases[] = {{"menu", &GamePlay::MenuPauseTouch}, {"rate", &GamePlay::RateUs}};
    for (const Case& c : cases) {
        GamePlay* level = OpenLevel(1);
        // Sets the state of a finished level by hand instead of driving the car into the lot.
        level->levelCompleted = true;
        level->scoreCountDone = false;
        level->isPlaying = false;
        (level->*c.action)(nullptr);
        EXPECT_TRUE(level->scoreCountSkip) << c.what;
        // No click sound, stored answer, opened address or exit from the level may come from the
        // first press.
        EXPECT_TRUE(requests_.empty()) << c.what;
        EXPECT_EQ(Stored("rateusnow"), "") << c.what;
        EXPECT_TRUE(clsMain::GetIsInGamePlay()) << c.what;
        EXPECT_TRUE(opened_.empty()) << c.what;

        // With the count done, the same call gets through, which its click shows.
        level->scoreCountDone = true;
        (level->*c.action)(nullptr);
        EXPECT_EQ(Clicks(), 1) << c.what;
    }
}

TEST_F(GamePlayDialogsTest, MenuLeavesForTheLevelChoiceWithTheMenuMusic) {
    GamePlay* level = OpenLevel(1);
    // The started flag has to be true first, or the check that leaving clears it would prove
    // nothing.
    UntilStarted();
    TapNode(level->pauseButton);
    // Drops the click of the pause button, so the count below belongs to the exit button.
    requests_.clear();
    TapNode(FindButton(level->pauseLayer, "exitInPause.png"));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(clsMain::GetIsStartedGame());
    EXPECT_FALSE(clsMain::GetIsInGamePlay());
    EXPECT_EQ(Played("BGMusic.ogg"), 1);
    EXPECT_GE(Requested(engine::AudioRequest::Kind::StopAllEffects), 1);
    // The level choice is the running scene once the fade has ended, so it cannot be looked up
    // earlier.
    FinishFade();
    LevelSelection* selection = Running<LevelSelection>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->carousel().currentPage(), 0);
}

// Rating normally lets play go on, but here the pause layer is still up, so the level must stay
// halted and its buttons disabled until resume.
TEST_F(GamePlayDialogsTest, RatingFromThePauseLayerKeepsTheLevelPaused) {
    GamePlay* level = OpenLevel(1);
    TapNode(level->pauseButton);
    EXPECT_TRUE(level->pauseLayer->isVisible());
    EXPECT_FALSE(level->isPlaying);
    EXPECT_FALSE(level->pauseButton->isEnabled());
    EXPECT_FALSE(level->helpButton->isEnabled());

    TapNode(FindButton(level->pauseLayer, "rate_pause.png"));
    EXPECT_FALSE(level->isPlaying);
    EXPECT_TRUE(level->pauseLayer->isVisible());
    EXPECT_FALSE(level->pauseButton->isEnabled());
    EXPECT_EQ(Stored("rateusnow"), "neverask");
    EXPECT_EQ(opened_.size(), 1u);

    TapNode(FindButton(level->pauseLayer, "resumeInPause.png"));
    EXPECT_FALSE(level->pauseLayer->isVisible());
    EXPECT_TRUE(level->pauseButton->isEnabled());
    EXPECT_TRUE(level->helpButton->isEnabled());
    EXPECT_TRUE(level->isPlaying);
}

// One promotion panel on both screens: the level shows the title screen's, button for button,
// with the close cross a finger tall in its top-left corner.
TEST_F(GamePlayDialogsTest, PromotionIsTheTitleScreensPanel) {
    struct Placed {
        engine::Vec2 at;
        float scale;
    };
    const char* const buttons[] = {"close_icon.png", "more_from_zorvu.png", "googleplay.png"};
    // Adds an entry even for a missing button, so both lists have the same length and can be
    // compared by index.
    const auto placedIn = [&](const engine::Node* panel) {
        std::vector<Placed> placed;
        for (const char* image : buttons) {
            const engine::MenuItemImage* button = FindButton(panel, image);
            EXPECT_NE(button, nullptr) << image;
            placed.push_back(button ? Placed{button->position(), button->scaleX()} : Placed{});
        }
        return placed;
    };
    Fresh();
    Show(MainMenuScreen::scene());
    const auto* menu = Running<MainMenuScreen>();
    ASSERT_NE(menu, nullptr);
    const std::string menuPanel = ImageOf(menu->promoPanel);
    // Positions are copied out now, because opening the level replaces the title screen and the
    // menu pointer must not be used afterwards.
    const std::vector<Placed> onMenu = placedIn(menu->promoPanel);

    GamePlay* level = OpenLevel(6);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(ImageOf(level->promoPanel), menuPanel);
    const std::vector<Placed> inLevel = placedIn(level->promoPanel);
    for (size_t i = 0; i < std::size(buttons); ++i) {
        EXPECT_EQ(inLevel[i].at, onMenu[i].at) << buttons[i];
        EXPECT_FLOAT_EQ(inLevel[i].scale, onMenu[i].scale) << buttons[i];
    }
    const engine::Rect cross = WorldRect(*FindButton(level->promoPanel, "close_icon.png"));
    const engine::Rect panel = WorldRect(*level->promoPanel);
    // The small allowance covers rounding in the scale.
    EXPECT_GE(cross.size.height, FingerHeight() * 0.999f);
    // The sum of the two edges is twice the centre, so this compares centres without dividing: the
    // cross lies left of the panel's middle and, with y growing upwards, above it.
    EXPECT_LT(cross.minX() + cross.maxX(), panel.minX() + panel.maxX());
    EXPECT_GT(cross.minY() + cross.maxY(), panel.minY() + panel.maxY());
}

// The first press closes the panel and goes no further; the pause layer appears on the second,
// when nothing else is open.
TEST_F(GamePlayDialogsTest, BackKeyClosesThePromotionAsItsCloseButtonDoes) {
    GamePlay* level = OpenLevel(6);
    ASSERT_TRUE(level->promoPanel->isVisible());
    BackKey();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(level->promoPanel->isVisible());
    EXPECT_FALSE(level->pauseLayer->isVisible());
    EXPECT_TRUE(level->isPlaying);
    BackKey();
    EXPECT_TRUE(level->pauseLayer->isVisible());
    EXPECT_FALSE(level->isPlaying);
}

// While a panel halts the level, a held pedal moves neither the car nor the clock; once the
// panel is closed (the pause layer by resume) the car drives. The in-level help alone lets the
// level run beneath it.
TEST_F(GamePlayDialogsTest, APanelThatHaltsTheLevelHaltsItUntilClosed) {
    struct Case {
        const char* name;
        int level;
        void (*open)(GamePlay&);   // what the player does before holding the pedal
        void (*close)(GamePlay&);  // and what closes the panel
        bool halts;
    };
    // The cases also cover stacked panels, where closing or answering the upper one must not
    // release a level that the pause layer still holds.
    const Case cases[] = {
        {"pause", 1,
         [](GamePlay& l) {
             UntilStarted();
             TapNode(l.pauseButton);
         },
         [](GamePlay& l) { TapNode(FindButton(l.pauseLayer, "resumeInPause.png")); }, true},
        {"paused, then rated from the pause layer", 1,
         [](GamePlay& l) {
             UntilStarted();
             TapNode(l.pauseButton);
             TapNode(FindButton(l.pauseLayer, "rate_pause.png"));
         },
         [](GamePlay& l) { TapNode(FindButton(l.pauseLayer, "resumeInPause.png")); }, true},
        {"rate-us opened, then paused, then rated", 3,
         [](GamePlay& l) {
             // Back during a rating offer opens the pause layer and leaves the offer in place, so
             // its rate button can still be pressed. Resume, not that answer, then sets the level
             // going.
             BackKey();
             TapNode(FindButton(l.rateUsPanel, "rate_pause.png"));
         },
         [](GamePlay& l) { TapNode(FindButton(l.pauseLayer, "resumeInPause.png")); }, true},
        {"help", 1,
         [](GamePlay& l) {
             UntilStarted();
             TapNode(l.helpButton);
         },
         [](GamePlay& l) { TapNode(FindButton(l.controlsHelpLayer, "backControlsScreen.png")); },
         false},
        {"promotion closed by back", 6, [](GamePlay&) {}, [](GamePlay&) { BackKey(); }, true},
        {"rate-us not now", 3, [](GamePlay&) {},
         [](GamePlay& l) { TapNode(FindButton(l.rateUsPanel, "notNowBtn.png")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Levels of the previous cases may have stored neverask, which would hide the offer that
        // the level 3 cases need.
        clsMain::SaveData("rateusnow", "");
        GamePlay* level = OpenLevel(c.level);
        ASSERT_NE(level, nullptr);
        c.open(*level);
        // A reference, so later reads see the car's current place, while the position and clock
        // below are copies to compare with.
        const LevelObject& car = level->levelObjects[level->carIndex];
        const engine::Vec2 carAt = car.mapPos;
        const float clock = level->levelTime;
        // Long enough for a level's opening to run, if the level ran.
        level->drivingInput.Set(DrivingInput::Control::Forward, true);
        Frames(150);
        // Released before closing, so the movement measured later comes from a new press.
        level->drivingInput.Set(DrivingInput::Control::Forward, false);
        if (c.halts) {
            EXPECT_EQ(car.mapPos, carAt);
            EXPECT_EQ(level->levelTime, clock);
        } else {
            EXPECT_NE(car.mapPos, carAt);
            EXPECT_GT(level->levelTime, clock);
        }
        c.close(*level);
        // Panels shown at the start held back the opening, so it has to run now; after a pause by
        // button this returns at once.
        UntilStarted();
        const engine::Vec2 closedAt = car.mapPos;
        level->drivingInput.Set(DrivingInput::Control::Forward, true);
        Frames(60);
        EXPECT_NE(car.mapPos, closedAt) << "the car drives once the panel is closed";
        level->drivingInput.Set(DrivingInput::Control::Forward, false);
    }
}

TEST_F(GamePlayDialogsTest, ClosingThePromotionResumesPlay) {
    GamePlay* level = OpenLevel(6);
    TapNode(FindButton(level->promoPanel, "close_icon.png"));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(level->promoPanel->isVisible());
    EXPECT_TRUE(level->isPlaying);
}

// The two ways to pause differ. The button keeps the started flag, while the back key clears it
// even with the pause layer already up, so after resume the opening runs again with its engine
// sound.
TEST_F(GamePlayDialogsTest, BackKeyPauseRunsTheOpeningAgainAfterResume) {
    GamePlay* level = OpenLevel(1);
    UntilStarted();
    TapNode(level->pauseButton);
    EXPECT_TRUE(clsMain::GetIsStartedGame()) << "the pause button keeps the drive started";

    BackKey();
    EXPECT_TRUE(level->pauseLayer->isVisible());
    EXPECT_FALSE(level->isPlaying);
    EXPECT_FALSE(clsMain::GetIsStartedGame());

    // Forgets earlier sounds, so the engine start counted at the end comes from the second
    // opening.
    requests_.clear();
    TapNode(FindButton(level->pauseLayer, "resumeInPause.png"));
    EXPECT_TRUE(level->isPlaying);
    // Playing but not yet started: resume sets the level running, and the opening has still to
    // finish.
    EXPECT_FALSE(clsMain::GetIsStartedGame());
    UntilStarted();
    EXPECT_EQ(Played("engineStart.ogg"), 1);
}

// The first press creates the help layer and later ones show the same layer again, so closing it
// just hides it and the pointer stays valid.
TEST_F(GamePlayDialogsTest, HelpOpensTheInLevelControlsOnlyWhilePlaying) {
    GamePlay* level = OpenLevel(1);
    TapNode(level->helpButton);
    EXPECT_EQ(Clicks(), 1);
    ASSERT_TRUE(level->controlsHelpCreated);
    engine::Layer* help = level->controlsHelpLayer;
    ASSERT_NE(dynamic_cast<Controls*>(help), nullptr);
    EXPECT_TRUE(help->isVisible());
    // The full-screen background is left out in a level.
    EXPECT_EQ(FindSprite(help, "controlsBG.png"), nullptr);
    EXPECT_TRUE(level->isPlaying);

    TapNode(FindButton(help, "backControlsScreen.png"));
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(GamePlay::Current(), level);

    TapNode(level->helpButton);
    EXPECT_EQ(level->controlsHelpLayer, help);
    EXPECT_TRUE(help->isVisible());
    // Hidden directly, so the last check can tell whether the handler shows it again.
    help->setVisible(false);

    level->isPlaying = false;
    requests_.clear();
    // Calls the handler without the button, to test its own check of isPlaying.
    level->HelpTouch(nullptr);
    EXPECT_TRUE(requests_.empty());
    EXPECT_FALSE(help->isVisible());
}

// A rating offer halts the level, so the help handler returns before it makes a sound or builds
// its layer.
TEST_F(GamePlayDialogsTest, HelpDoesNothingWhileARateOfferIsUp) {
    GamePlay* level = OpenLevel(3);
    ASSERT_TRUE(level->rateUsPanel->isVisible());
    level->HelpTouch(nullptr);
    EXPECT_TRUE(requests_.empty());
    EXPECT_FALSE(level->controlsHelpCreated);
}

// Each setting has two items in the same menu, and the visible one names the change it makes:
// pressing the off item switches the setting off and brings up the on item.
TEST_F(GamePlayDialogsTest, PauseSwitchesFlipTheStoredSettings) {
    GamePlay* level = OpenLevel(1);
    TapNode(level->pauseButton);
    TapNode(level->musicOffItem);
    EXPECT_FALSE(clsMain::IsMusicOn());
    EXPECT_TRUE(level->musicOnItem->isVisible());
    EXPECT_FALSE(level->musicOffItem->isVisible());
    TapNode(level->fxOffItem);
    EXPECT_FALSE(clsMain::IsSoundOn());
    EXPECT_TRUE(level->fxOnItem->isVisible());
    requests_.clear();
    TapNode(level->fxOnItem);
    EXPECT_TRUE(clsMain::IsSoundOn());
    // Switching the effects back on makes no click of its own.
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(GamePlayDialogsTest, ShareAndPromotionLinksOpenOutsideTheGame) {
    GamePlay* level = OpenLevel(6);
    level->shareText = "I parked it";
    // The handlers run in this order, so the first recorded address is the shared score.
    for (void (GamePlay::*action)(GamePlay::MenuItem*) :
         {&GamePlay::shareScoreToFB, &GamePlay::MoreFromZorvu, &GamePlay::Ad1Click}) {
        (level->*action)(nullptr);
    }
    EXPECT_EQ(Clicks(), 3);
    ASSERT_EQ(opened_.size(), 3u);
    // Spaces in the text must be written as %20 for it to be a valid part of the address.
    EXPECT_NE(opened_[0].find("&caption=I%20parked%20it&"), std::string::npos);
}

}  // namespace
