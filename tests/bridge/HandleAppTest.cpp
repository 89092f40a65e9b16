/*
 * Checks what links, mails and clipboard texts look like by the time they reach Java. The fixture
 * starts a game and registers handlers with the engine's bridge in place of the activity's
 * methods; a test then calls HandleApp or a bridge function and compares the recorded calls, in
 * order, with the expected list. Some tests also compare standard output, where OpenBrowser writes
 * the address it opens. Calls pile up within a test, so loops that expect a call clear the record
 * before each case. The last test needs no game and looks only at the form of the link constants.
 */
#include "bridge/HandleApp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bridge/NativeBridge.h"
#include "engine/JavaBridge.h"
#include "services/OutsideLinks.h"
#include "shell/FreshGame.h"

namespace {

struct Call {
    std::string method;
    std::string argument;
    // Lets EXPECT_EQ compare whole vectors, so a missing, extra or reordered call fails as surely
    // as a wrong argument.
    bool operator==(const Call&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Call's namespace; without
// it a failure would print raw bytes.
void PrintTo(const Call& call, std::ostream* os) {
    *os << call.method << "(" << call.argument << ")";
}

// Plays the app's Java activity: every bridge method records what it was handed.
class JavaSide : public ::testing::Test, protected FreshGame {
protected:
    void SetUp() override {
        StartGame({});
        for (const char* method :
             {"openURL", "OpenEmailUs", "OpenEmailComposer", "copyToClipboard", "openAdd"}) {
            engine::JavaBridge::instance().registerHandler(
                kJavaActivityClass, method, kJavaStringMethodSignature,
                [this, method](const std::string& argument) {
                    // `method` is captured by value: the loop variable is gone when the handler
                    // runs, but the literal it points to lives on.
                    calls_.push_back({method, argument});
                });
        }
    }
    void TearDown() override { StopGame(); }

    // Runs the action and returns what it wrote to standard output.
    template <class Action>
    std::string Traced(Action action) {
        ::testing::internal::CaptureStdout();
        // GoogleTest allows one capture of standard output at a time, so an action must not call
        // Traced itself.
        action();
        return ::testing::internal::GetCapturedStdout();
    }

    std::vector<Call> calls_;
};

// Carriage returns, tabs and double spaces survive: "a\r\nb\tc" loses one character and opens as
// "a\rb\tc". A text of nothing but line feeds still makes one call, with an empty argument, and
// traces a bare newline.
TEST_F(JavaSide, OpenBrowserDropsLineFeedsOnlyAndTracesTheAddress) {
    const struct {
        const char* given;
        const char* opened;
    } cases[] = {
        {"https://a.example/x\n\ny", "https://a.example/xy"},
        {"https://a.example/path?q=1", "https://a.example/path?q=1"},
        {"https://a.example/a b  c", "https://a.example/a b  c"},
        {"\nhttps://a.example/\n", "https://a.example/"},
        {"a\r\nb\tc", "a\rb\tc"},
        {"\n\n\n", ""},
    };
    for (const auto& c : cases) {
        calls_.clear();
        const std::string trace = Traced([&] { HandleApp::OpenBrowser(c.given); });
        EXPECT_EQ(trace, std::string(c.opened) + "\n");
        EXPECT_EQ(calls_, (std::vector<Call>{{"openURL", c.opened}}));
    }
}

TEST_F(JavaSide, FixedAddressesOpenThroughTheBrowser) {
    const struct {
        const char* name;
        void (*open)();
        const char* address;
    } cases[] = {
        {"Facebook page", HandleApp::AppPageInFacebook, OutsideLinks::kFacebookPage},
        {"more apps", HandleApp::MoreAppsInWeb, OutsideLinks::kDeveloperPage},
        {"rate us", HandleApp::Rateus, OutsideLinks::kStorePage},
        {"advert", [] { HandleApp::AdClick(1); }, OutsideLinks::kAdvertisedLink},
    };
    for (const auto& c : cases) {
        calls_.clear();
        // The returned trace is ignored; capturing it just keeps the addresses out of the test's
        // own output.
        Traced(c.open);
        EXPECT_EQ(calls_, (std::vector<Call>{{"openURL", c.address}})) << c.name;
    }
}

TEST_F(JavaSide, AdClickOtherThanOneOpensNothing) {
    for (int which : {0, 2, -1, 100}) {
        const std::string trace = Traced([which] { HandleApp::AdClick(which); });
        // The record is not cleared between values, so after one stray call the later values fail
        // too; the first one reported is the culprit.
        EXPECT_TRUE(calls_.empty()) << which;
        EXPECT_EQ(trace, "") << which;
    }
}

TEST_F(JavaSide, MailUsHandsTheRecommendationToTheMail) {
    const std::string trace = Traced(HandleApp::MailUs);
    EXPECT_EQ(
        calls_,
        (std::vector<Call>{{"OpenEmailUs", std::string("Love the game Velmora! Download it now: ") +
                                               OutsideLinks::kStorePage}}));
    EXPECT_EQ(trace, "") << "the mail text is not a browser address";
}

// A run of line breaks becomes one space and spaces at either end go before encoding: "Level
// 2\n\nScore: 3183 " ends up as "Level%202%20Score%3A%203183".
TEST_F(JavaSide, FeedPostIsBuiltInOrderWithTheCaptionOnOneLineAndEncoded) {
    struct Case {
        const char* caption;
        const char* encoded;
    } cases[] = {
        {"I parked it!\nWorld 1 - Level 2\n\nScore: 3183 ",
         "I%20parked%20it%21%20World%201%20-%20Level%202%20Score%3A%203183"},
        // An ampersand or a hash of the caption stays inside the caption's field.
        {"  cars & lots #1", "cars%20%26%20lots%20%231"},
        {"", ""},
    };
    for (const Case& c : cases) {
        calls_.clear();
        Traced([&c] { HandleApp::PostToFacebook(c.caption); });
        // The whole address is compared, so the order of the fields counts, and so do the "/"
        // added after the page and the description, which is present but empty.
        const std::string expected =
            std::string(OutsideLinks::kFeedDialog) + "?app_id=" + OutsideLinks::kFacebookAppId +
            "&link=" + OutsideLinks::kFacebookPage + "/" +
            "&picture=" + OutsideLinks::kPostPicture + "&name=Velmora" + "&caption=" + c.encoded +
            "&description=" + "&redirect_uri=" + OutsideLinks::kFacebookHome;
        EXPECT_EQ(calls_, (std::vector<Call>{{"openURL", expected}})) << c.caption;
    }
}

TEST_F(JavaSide, BridgeFunctionsCallTheirOwnMethods) {
    openURLJNI("https://a.example/");
    mailUsJNI("hello");
    sendEmailComposerJNI("compose me");
    copyToClipboardJNI("copied text");
    openAddJNI();
    // A null text still makes the call and arrives as an empty string.
    mailUsJNI(nullptr);
    EXPECT_EQ(calls_, (std::vector<Call>{{"openURL", "https://a.example/"},
                                         {"OpenEmailUs", "hello"},
                                         {"OpenEmailComposer", "compose me"},
                                         {"copyToClipboard", "copied text"},
                                         {"openAdd", OutsideLinks::kStoreHome},
                                         {"OpenEmailUs", ""}}));
}

TEST_F(JavaSide, MissingJavaMethodMakesTheCallDoNothing) {
    // Removes the handlers SetUp() registered, leaving the calls below without a receiver.
    engine::JavaBridge::instance().clearHandlers();
    // A method with the right name but another signature is not the one the bridge calls.
    engine::JavaBridge::instance().registerHandler(kJavaActivityClass, "openURL", "(I)V",
                                                   [this](const std::string& argument) {
                                                       calls_.push_back({"openURL(I)V", argument});
                                                   });
    Traced([] { HandleApp::OpenBrowser("https://a.example/"); });
    mailUsJNI("text");
    openAddJNI();
    EXPECT_TRUE(calls_.empty());
}

TEST(OutsideLinks, DefaultsHaveTheFormsTheirUsersExpect) {
    const std::string facebookPage = OutsideLinks::kFacebookPage;
    const std::string developerPage = OutsideLinks::kDeveloperPage;
    const std::string feed = OutsideLinks::kFeedDialog;
    const std::string home = OutsideLinks::kFacebookHome;
    const std::string appId = OutsideLinks::kFacebookAppId;
    // The feed post appends its own "/" to this page, so one here would double it.
    EXPECT_NE(facebookPage.back(), '/');
    EXPECT_EQ(home.back(), '/');
    EXPECT_NE(developerPage.find("/store/apps/developer?id="), std::string::npos);
    EXPECT_EQ(developerPage.find('&'), std::string::npos);
    // The post puts "?app_id=" straight after this address, so it has to end with the path.
    EXPECT_EQ(feed.substr(feed.size() - std::string("/dialog/feed").size()), "/dialog/feed");
    EXPECT_FALSE(appId.empty());
    // find_first_not_of also gives npos for an empty text, hence the separate check for emptiness
    // above.
    EXPECT_EQ(appId.find_first_not_of("0123456789"), std::string::npos);
}

}  // namespace
