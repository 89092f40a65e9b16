/*
 * Exercises the main menu with its promotion panel, its back key and the introduction that leads
 * to it. Handlers registered with the Java bridge record the name of each method called, so a test
 * can see that a link was requested. While the panel is open it blocks the buttons of the menu
 * behind it, and OpenWithPanel gives tests that state with the audio requests already cleared. The
 * quit confirmation is set through a static function and outlasts a single screen, so the test
 * that installs one also removes it.
 */
#include "menus/MainMenuScreen.h"

#include "MenuTestWorld.h"
#include "bridge/NativeBridge.h"
#include "engine/JavaBridge.h"
#include "menus/Controls.h"
#include "menus/Introduction.h"
#include "menus/Options.h"
#include "menus/WorldSelection.h"
#include "menus/howToPlay.h"

namespace {

class MainMenuTest : public MenuTestWorld {
protected:
    void SetUp() override {
        MenuTestWorld::SetUp();
        // What the app's Java side was asked to do.
        for (const char* method : {"openURL", "OpenEmailUs"}) {
            // The method name is captured by value, so each handler records its own; the argument
            // passed by the caller is ignored.
            engine::JavaBridge::instance().registerHandler(
                kJavaActivityClass, method, kJavaStringMethodSignature,
                [this, method](const std::string&) { javaCalls_.push_back(method); });
        }
    }

    MainMenuScreen* Open() {
        Fresh();
        Show(MainMenuScreen::scene());
        return Running<MainMenuScreen>();
    }
    MainMenuScreen* OpenWithPanel() {
        MainMenuScreen* menu = Open();
        // ASSERT_NE cannot be used here because it returns without a value, so the failure is
        // added by hand and null is returned.
        if (menu == nullptr) {
            ADD_FAILURE() << "the main menu does not open";
            return nullptr;
        }
        TapNode(FindButton(menu, "newgame.png"));
        EXPECT_TRUE(menu->promoPanel->isVisible());
        requests_.clear();
        return menu;
    }

    std::vector<std::string> javaCalls_;
};

TEST_F(MainMenuTest, ButtonsLeadToTheirScreensWithOneClick) {
    struct Case {
        const char* button;
        bool (*arrived)();
    };
    // Lambdas without captures convert to plain function pointers, which lets each row ask for a
    // different screen type.
    const Case cases[] = {
        {"play.png", [] { return Running<WorldSelection>() != nullptr; }},
        {"settings_button_main.png", [] { return Running<Options>() != nullptr; }},
        {"controls_button_main.png", [] { return Running<Controls>() != nullptr; }},
        {"howtoplay_button_main.png", [] { return Running<howToPlay>() != nullptr; }},
    };
    for (const Case& c : cases) {
        MainMenuScreen* menu = Open();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->promoPanel->isVisible());
        TapNode(FindButton(menu, c.button));
        EXPECT_EQ(Clicks(), 1) << c.button;
        FinishFade();
        EXPECT_TRUE(c.arrived()) << c.button;
    }
}

TEST_F(MainMenuTest, OpenPromotionPanelSilencesTheOtherButtons) {
    for (const char* button :
         {"play.png", "settings_button_main.png", "controls_button_main.png",
          "howtoplay_button_main.png", "facebookButton.png", "newgame.png", "tellafriend.png"}) {
        // The menu is opened anew for each button, so one that wrongly reacts cannot affect the
        // next round. The list includes newgame.png, the button that opened the panel.
        MainMenuScreen* menu = OpenWithPanel();
        TapNode(FindButton(menu, button));
        // Gives a wrongly started fade time to finish. The running menu is then compared by
        // pointer, so a newly built main menu would fail too.
        Frames(70);
        EXPECT_TRUE(requests_.empty()) << button;
        EXPECT_TRUE(javaCalls_.empty()) << button;
        EXPECT_EQ(Running<MainMenuScreen>(), menu) << button;
        EXPECT_TRUE(menu->promoPanel->isVisible()) << button;
    }
}

TEST_F(MainMenuTest, PanelButtonsActWhileThePanelIsOpen) {
    struct Case {
        const char* button;
        const char* javaMethod;
    };
    const Case cases[] = {{"more_from_zorvu.png", "openURL"}, {"googleplay.png", "openURL"}};
    for (const Case& c : cases) {
        MainMenuScreen* menu = OpenWithPanel();
        javaCalls_.clear();
        TapNode(FindButton(menu, c.button));
        EXPECT_EQ(Clicks(), 1) << c.button;
        // Comparing the whole list demands exactly one Java call, besides the right method.
        EXPECT_EQ(javaCalls_, std::vector<std::string>{c.javaMethod}) << c.button;
    }
}

TEST_F(MainMenuTest, CloseHidesThePanelBeforeItSounds) {
    MainMenuScreen* menu = OpenWithPanel();
    std::vector<bool> panelShownAtClick;
    // The panel's state is noted at the moment the effect is requested, since looking after
    // CloseAd returns could not tell which came first. The expected list of one false means one
    // sound, played with the panel already hidden.
    engine::AudioEngine::instance().setObserver([&](const engine::AudioRequest& r) {
        if (r.kind == engine::AudioRequest::Kind::PlayEffect) {
            panelShownAtClick.push_back(menu->promoPanel->isVisible());
        }
    });
    menu->CloseAd(nullptr);
    EXPECT_EQ(panelShownAtClick, std::vector<bool>{false});
}

// The first press only closes the panel and the second ends the director. Requests were cleared
// when the panel opened, so the last check covers both presses.
TEST_F(MainMenuTest, BackKeyClosesThePanelThenQuitsWithoutASound) {
    MainMenuScreen* menu = OpenWithPanel();
    BackKey();
    EXPECT_FALSE(menu->promoPanel->isVisible());
    EXPECT_FALSE(engine::Director::instance().hasEnded());
    BackKey();
    EXPECT_TRUE(engine::Director::instance().hasEnded());
    EXPECT_TRUE(requests_.empty());
}

// On the desktop the back key asks before it quits; staying keeps the menu running.
TEST_F(MainMenuTest, BackKeyQuitsOnlyOnceTheConfirmationSaysSo) {
    ASSERT_NE(Open(), nullptr);
    // Removes the confirmation however the test ends. The function set below refers to local
    // variables of this test and must not be called once they are gone.
    struct Forget {
        ~Forget() { MainMenuScreen::SetQuitConfirmation(nullptr); }
    } forget;
    const std::vector<bool> answers{false, true};
    size_t asked = 0;
    // Answers no to the first press and yes to the second. A third question would make at() throw
    // instead of reading past the end.
    MainMenuScreen::SetQuitConfirmation([&] { return answers.at(asked++); });
    BackKey();
    EXPECT_EQ(asked, 1u);
    EXPECT_FALSE(engine::Director::instance().hasEnded());
    BackKey();
    EXPECT_EQ(asked, 2u);
    EXPECT_TRUE(engine::Director::instance().hasEnded());
}

TEST_F(MainMenuTest, IntroductionInitialisesOnceAndFadesToTheMenu) {
    Fresh();
    engine::Director::instance().runWithScene(Introduction::scene());
    // Frames are stepped singly because the test is about what happens on the first and on the
    // second one.
    Frames(1);
    auto* intro = Running<Introduction>();
    ASSERT_NE(intro, nullptr);
    // The splash picture gets the first frame; the catalogue is read on the second.
    EXPECT_FALSE(intro->isGameInitialized);
    EXPECT_FALSE(engine::Director::instance().lastFrame().quads().empty());
    EXPECT_EQ(Played("BGMusic.ogg"), 0);
    Frames(1);
    EXPECT_TRUE(intro->isGameInitialized);
    EXPECT_TRUE(intro->isMenuRequested);
    // Long enough for the fade to the menu to finish. The count of one covers the whole run, so
    // the menu must not start the track a second time.
    Frames(90);
    EXPECT_EQ(Played("BGMusic.ogg"), 1);
    EXPECT_NE(Running<MainMenuScreen>(), nullptr);
}

}  // namespace
