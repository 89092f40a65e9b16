/*
 * Drives touches and the back key through the input dispatcher and checks who receives them:
 * layers, menus or nobody. A test queues events in surface pixels, then runs a frame, and only
 * that frame delivers them. Layers write what they hear into one shared log, while buttons count
 * their presses, so a touch taken by a menu shows up as a press and an empty log. The fixture
 * writes its own button images to a temporary directory before the stage starts.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CoreStage.h"
#include "engine/InputDispatcher.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using engine::Menu;
using engine::MenuItemImage;
using engine::Node;
using engine::Vec2;

namespace {

// What a layer was handed, one line per touch per call.
struct Heard {
    std::string who;
    std::string phase;
    int id;
    Vec2 location, previous, start;
};

// A layer that records each call it gets. Several listeners share one log, so the order of its
// lines is also the order in which the layers were served. The log is borrowed and has to outlive
// the calls.
class Listener : public engine::Layer {
public:
    Listener(std::string name, std::vector<Heard>* log) : name_(std::move(name)), log_(log) {
        setTouchEnabled(true);
    }
    void onTouchesBegan(const engine::TouchList& t) override { note("began", t); }
    void onTouchesMoved(const engine::TouchList& t) override { note("moved", t); }
    void onTouchesEnded(const engine::TouchList& t) override { note("ended", t); }
    void onTouchesCancelled(const engine::TouchList& t) override { note("cancelled", t); }
    // A back key has no finger or place, so the id and the points are left at zero.
    void onBackKey() override { log_->push_back({name_, "back", 0, {}, {}, {}}); }

private:
    // Copies the values out of each touch, so the log can be read after the call without touching
    // the dispatcher's own objects.
    void note(const char* phase, const engine::TouchList& touches) {
        for (const engine::Touch* t : touches) {
            log_->push_back(
                {name_, phase, t->id, t->location, t->previousLocation, t->startLocation});
        }
    }
    std::string name_;
    std::vector<Heard>* log_;
};

// Design point to surface pixel on the 800x480 screen (y flips).
Vec2 px(Vec2 design) {
    // For example, design (100, 100) is pixel (100, 380).
    return {design.x, 480.f - design.y};
}

// Stage with two 40x20 button images on disk and an empty scene on show. Tests add their own
// listeners or call button() for the usual menu.
class Input : public CoreStage {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from writing to, or deleting,
        // each other's directory.
        root_ = std::filesystem::temp_directory_path() /
                ("velmora-core-input-" + std::to_string(::getpid()));
        // The same name as resourceDirectory in stageOptions(); the two have to change together.
        std::filesystem::create_directories(root_ / "480");
        writePng("btn.png", 40, 20);
        writePng("btnclick.png", 40, 20);
        // root_ and the images come first, because stageOptions() hands root_ to the stage as its
        // asset root.
        CoreStage::SetUp();
        scene_ = show();
    }
    void TearDown() override {
        // The stage goes down before the files it was given are deleted.
        CoreStage::TearDown();
        std::filesystem::remove_all(root_);
    }
    engine::RuntimeOptions stageOptions() const override {
        engine::RuntimeOptions options;
        options.assetRoot = root_.string();
        options.resourceDirectory = "480";
        return options;
    }

    // The ASSERT macros leave by a plain return, so this has to stay a void function.
    void writePng(const std::string& name, int w, int h) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
        ASSERT_EQ(IMG_SavePNG(surface, (root_ / "480" / name).c_str()), 0);
        SDL_FreeSurface(surface);
    }

    // Layer "back" under a container holding a menu with one 40x20 button centred at (100, 100).
    MenuItemImage* button(int* pressed) {
        // The menu sits inside the listener's own subtree, so a touch the menu does not take is
        // still heard by back_, and the log tells the two outcomes apart.
        back_ = scene_->addChild(std::make_unique<Listener>("back", &heard_));
        container_ = back_->addChild(std::make_unique<Node>());
        menu_ = container_->addChild(Menu::create());
        // The callback keeps the pointer, so the caller's counter has to live as long as the
        // button can be pressed.
        auto item = MenuItemImage::create("btn.png", "btnclick.png",
                                          [pressed](MenuItemImage*) { ++*pressed; });
        EXPECT_NE(item, nullptr);
        // The menu owns the item from here on; the raw pointer is good only while the item stays
        // in the menu.
        MenuItemImage* raw = menu_->addItem(std::move(item));
        // With its centre here the button covers x 80 to 120 and y 90 to 110, the numbers that the
        // taps in the tests are chosen around.
        raw->setPosition(100.f, 100.f);
        return raw;
    }

    // Both events are queued before the one frame that delivers them, so a whole press and release
    // has to work within a single frame.
    void tap(Vec2 design, int id = 1) {
        director().input().touchBegan(id, px(design));
        director().input().touchEnded(id, px(design));
        frames(1);
    }

    // Child 0 is the normal image and child 1 the pressed one, and exactly one may show. Both are
    // looked up, so use this for items made with both images.
    static bool showsPressed(const MenuItemImage* item) {
        return item->children().at(1)->isVisible() && !item->children().at(0)->isVisible();
    }

public:  // the case table arranges the menu through these
    std::filesystem::path root_;
    // The scene and the nodes below are borrowed from the stage. After restart() they are stale
    // until show() and button() set them again.
    engine::Scene* scene_ = nullptr;
    std::vector<Heard> heard_;
    Listener* back_ = nullptr;
    Node* container_ = nullptr;
    Menu* menu_ = nullptr;
};

TEST_F(Input, LayersGetTouchesTopmostFirstWithWhereTheFingerWasAndStarted) {
    scene_->addChild(std::make_unique<Listener>("bottom", &heard_));
    scene_->addChild(std::make_unique<Listener>("top", &heard_), 1);
    scene_->addChild(std::make_unique<Listener>("deaf", &heard_))->setTouchEnabled(false);
    // Highest of all by z, so it would be first in the log if being hidden did not shut it out.
    scene_->addChild(std::make_unique<Listener>("hidden", &heard_), 2)->setVisible(false);

    // These are raw pixels, not px() values: pixel (100, 100) is design (100, 380), the start
    // point expected below.
    director().input().touchBegan(3, {100.f, 100.f});
    director().input().touchMoved(3, {110.f, 90.f});
    frames(1);
    // The move and the release fall in one frame yet arrive as two calls, and the release has the
    // move's point (130, 390) as its previous location.
    director().input().touchMoved(3, {130.f, 90.f});
    director().input().touchEnded(3, {130.f, 80.f});
    frames(1);

    const Vec2 start{100.f, 380.f};
    struct Line {
        const char* who;
        const char* phase;
        Vec2 location, previous;
    };
    const Line expected[] = {
        {"top", "began", start, start},
        {"bottom", "began", start, start},
        {"top", "moved", {110.f, 390.f}, start},
        {"bottom", "moved", {110.f, 390.f}, start},
        {"top", "moved", {130.f, 390.f}, {110.f, 390.f}},
        {"bottom", "moved", {130.f, 390.f}, {110.f, 390.f}},
        {"top", "ended", {130.f, 400.f}, {130.f, 390.f}},
        {"bottom", "ended", {130.f, 400.f}, {130.f, 390.f}},
    };
    // Stops the test on a wrong count, since the loop below indexes expected by the size of
    // heard_.
    ASSERT_EQ(heard_.size(), std::size(expected));
    for (size_t i = 0; i < heard_.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard_[i].who, expected[i].who);
        EXPECT_EQ(heard_[i].phase, expected[i].phase);
        EXPECT_EQ(heard_[i].id, 3);
        EXPECT_EQ(heard_[i].location, expected[i].location);
        EXPECT_EQ(heard_[i].previous, expected[i].previous);
        EXPECT_EQ(heard_[i].start, start);
    }
    EXPECT_TRUE(director().input().activeTouches().empty());
}

TEST_F(Input, FingersAreTrackedApartByTheirIds) {
    scene_->addChild(std::make_unique<Listener>("layer", &heard_));
    director().input().touchBegan(1, {10.f, 10.f});
    director().input().touchBegan(2, {700.f, 400.f});
    director().input().touchMoved(2, {690.f, 400.f});
    director().input().touchEnded(1, {10.f, 10.f});
    frames(1);
    // Finger 1 has lifted and finger 2 has not, so one touch stays active. The log holds four
    // lines: two begans, the move of finger 2 and the end of finger 1.
    ASSERT_EQ(director().input().activeTouches().size(), 1u);
    EXPECT_EQ(director().input().activeTouches()[0].id, 2);
    ASSERT_EQ(heard_.size(), 4u);
    EXPECT_EQ(heard_[2].id, 2);
    EXPECT_EQ(heard_[2].start, Vec2(700.f, 80.f));
    EXPECT_EQ(heard_[2].location, Vec2(690.f, 80.f));
    // A move for a finger that never landed is ignored.
    director().input().touchMoved(9, {0.f, 0.f});
    frames(1);
    EXPECT_EQ(heard_.size(), 4u);
}

// An app may queue touches on its own thread while the game's thread takes the queue every
// frame: each touch arrives once and in order, none lost to a queue changed under the frame.
TEST_F(Input, TouchesQueuedFromAnotherThreadAllArriveInOrder) {
    scene_->addChild(std::make_unique<Listener>("layer", &heard_));
    constexpr int kTouches = 4000;
    std::atomic<bool> sent{false};
    std::thread app([&] {
        for (int id = 0; id < kTouches; ++id) {
            director().input().touchBegan(id, {10.f, 10.f});
            director().input().touchEnded(id, {10.f, 10.f});
        }
        sent = true;
    });
    while (!sent) {
        frames(1);
    }
    app.join();
    // The app may queue its last touches after the loop's last frame has taken the queue and
    // before sent is seen, so one more frame collects them.
    frames(1);
    // Each touch leaves two lines, so touch id has its began at 2 * id and its ended right after;
    // a lost, doubled or swapped event shifts that pattern.
    ASSERT_EQ(heard_.size(), 2u * kTouches);
    for (int id = 0; id < kTouches; ++id) {
        const Heard& began = heard_[2 * static_cast<size_t>(id)];
        const Heard& ended = heard_[2 * static_cast<size_t>(id) + 1];
        ASSERT_TRUE(began.id == id && began.phase == "began" && ended.id == id &&
                    ended.phase == "ended")
            << "touch " << id;
    }
}

// A queue frees a buffer only while it grows, in the first frames of its life; after that the
// two buffers it trades keep their room. So a frame and another thread racing for the queue are
// caught (by the address sanitizer, as a buffer read after it was freed) mostly then: many young
// queues, each filled from another thread while the game's thread takes it as fast as it can.
TEST_F(Input, YoungQueuesFilledFromAnotherThreadDeliverEveryTouchInOrder) {
    scene_->addChild(std::make_unique<Listener>("layer", &heard_));
    constexpr int kQueues = 200;
    constexpr int kTouches = 1000;
    for (int queue = 0; queue < kQueues; ++queue) {
        heard_.clear();
        // A new dispatcher each round gives a queue that still has to grow. It is not the
        // director's, so no frame runs and the loop below calls dispatch itself.
        engine::InputDispatcher input(*director().glView());
        std::atomic<bool> sent{false};
        std::thread app([&] {
            for (int id = 0; id < kTouches; ++id) {
                input.touchBegan(id, {10.f, 10.f});
                input.touchEnded(id, {10.f, 10.f});
            }
            sent = true;
        });
        while (!sent) {
            input.dispatch(scene_, false);
        }
        // The thread uses input and sent by reference, so it has to end before they leave scope.
        // Listeners write to heard_ inside dispatch, on this thread, so the log needs no lock.
        app.join();
        input.dispatch(scene_, false);
        ASSERT_EQ(heard_.size(), 2u * kTouches) << "queue " << queue;
        for (int id = 0; id < kTouches; ++id) {
            const Heard& began = heard_[2 * static_cast<size_t>(id)];
            const Heard& ended = heard_[2 * static_cast<size_t>(id) + 1];
            ASSERT_TRUE(began.id == id && began.phase == "began" && ended.id == id &&
                        ended.phase == "ended")
                << "queue " << queue << ", touch " << id;
        }
    }
}

TEST_F(Input, BackKeyGoesOnlyToLayersThatAskedForIt) {
    scene_->addChild(std::make_unique<Listener>("plain", &heard_));
    scene_->addChild(std::make_unique<Listener>("asks", &heard_))->setBackKeyEnabled(true);
    director().input().backKey();
    frames(1);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].who, "asks");
}

TEST_F(Input, MenuTakesTouchesThatBeginOnALiveButton) {
    // One arrangement of the usual button and one tap. arrange runs after the button is built and
    // before the tap; menuTakes says whether the button or the layer behind it should get the
    // touch.
    struct Case {
        const char* name;
        std::function<void(Input&, MenuItemImage*)> arrange;
        Vec2 at;
        bool menuTakes;
    };
    // The edge counts as inside: (120, 110) is the button's corner and hits, 121 misses. At twice
    // the size the button reaches x 140, so 135 hits, and a menu moved by 300 carries its button's
    // centre to x 400.
    const Case cases[] = {
        {"on the button", [](Input&, MenuItemImage*) {}, {100.f, 100.f}, true},
        {"on its edge", [](Input&, MenuItemImage*) {}, {120.f, 110.f}, true},
        {"beside it", [](Input&, MenuItemImage*) {}, {121.f, 100.f}, false},
        {"button hidden",
         [](Input&, MenuItemImage* b) { b->setVisible(false); },
         {100.f, 100.f},
         false},
        {"button disabled",
         [](Input&, MenuItemImage* b) { b->setEnabled(false); },
         {100.f, 100.f},
         false},
        {"menu disabled",
         [](Input& t, MenuItemImage*) { t.menu_->setEnabled(false); },
         {100.f, 100.f},
         false},
        {"menu hidden",
         [](Input& t, MenuItemImage*) { t.menu_->setVisible(false); },
         {100.f, 100.f},
         false},
        {"ancestor hidden",
         [](Input& t, MenuItemImage*) { t.container_->setVisible(false); },
         {100.f, 100.f},
         false},
        {"button scaled up",
         [](Input&, MenuItemImage* b) { b->setScale(2.f); },
         {135.f, 100.f},
         true},
        {"menu moved",
         [](Input& t, MenuItemImage*) { t.menu_->setPosition(300.f, 0.f); },
         {400.f, 100.f},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scene and an empty log, so a hidden or disabled menu does not leak
        // into the next one.
        restart();
        heard_.clear();
        scene_ = show();
        int pressed = 0;
        MenuItemImage* b = button(&pressed);
        c.arrange(*this, b);
        tap(c.at);
        EXPECT_EQ(pressed, c.menuTakes ? 1 : 0);
        // An untaken tap gives the layer two lines, began and ended.
        EXPECT_EQ(heard_.size(), c.menuTakes ? 0u : 2u);
    }
}

TEST_F(Input, PressedImageFollowsTheFingerAndOnlyAReleaseOnTheButtonCounts) {
    int pressed = 0;
    MenuItemImage* b = button(&pressed);
    director().input().touchBegan(1, px({100.f, 100.f}));
    frames(1);
    EXPECT_TRUE(b->isSelected());
    EXPECT_TRUE(showsPressed(b));
    // Sliding off lets the button go but does not end the menu's hold on the touch: the release
    // out here neither presses nor reaches the layer.
    director().input().touchMoved(1, px({300.f, 300.f}));
    frames(1);
    EXPECT_FALSE(b->isSelected());
    EXPECT_FALSE(showsPressed(b));
    director().input().touchEnded(1, px({300.f, 300.f}));
    frames(1);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(heard_.empty());  // the touch began on the button: the layer never hears of it

    director().input().touchBegan(2, px({100.f, 100.f}));
    // Off the button and back on within one frame. (105, 95) lies inside, so the button is held
    // again and the release there counts.
    director().input().touchMoved(2, px({300.f, 300.f}));
    director().input().touchMoved(2, px({105.f, 95.f}));
    frames(1);
    EXPECT_TRUE(showsPressed(b));
    director().input().touchEnded(2, px({105.f, 95.f}));
    frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(b->isSelected());

    director().input().touchBegan(3, px({100.f, 100.f}));
    // A cancel never counts as a press, even with the finger still over the button.
    director().input().touchCancelled(3, px({100.f, 100.f}));
    frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(showsPressed(b));
}

TEST_F(Input, TopmostMenuWinsWhereButtonsOverlap) {
    int lower = 0, upper = 0;
    button(&lower);
    Menu* above = scene_->addChild(Menu::create(), 5);
    above
        ->addItem(
            MenuItemImage::create("btn.png", "btnclick.png", [&](MenuItemImage*) { ++upper; }))
        ->setPosition(110.f, 100.f);
    // The lower button spans x 80 to 120 and the upper one 90 to 130. 105 lies in both, so the
    // higher menu takes it; 85 lies in the lower one alone.
    tap({105.f, 100.f});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    tap({85.f, 100.f});
    EXPECT_EQ(lower, 1);
}

TEST_F(Input, AButtonMayTakeItsOwnMenuAwayOrReplaceTheScene) {
    int pressed = 0;
    MenuItemImage* b = button(&pressed);
    // Replaces the callback that button() installed, so pressed is counted here instead.
    b->setCallback([&](MenuItemImage* sender) {
        ++pressed;
        // The sender's parent is the menu that is handling this very touch, so both menu and item
        // have to stay alive until the callback has returned.
        sender->parent()->removeFromParent();
        director().replaceScene(std::make_unique<engine::Scene>());
    });
    engine::Scene* before = scene_;
    tap({100.f, 100.f});
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(container_->children().empty());
    // The menu left its parent at once, while the new scene is looked for after one more frame.
    // before is only compared as an address.
    frames(1);
    EXPECT_NE(director().runningScene(), before);
}

TEST_F(Input, MenuGoneWhileHeldKeepsTheRestOfThatTouchFromTheLayers) {
    int pressed = 0;
    button(&pressed);
    director().input().touchBegan(1, px({100.f, 100.f}));
    frames(1);
    menu_->removeFromParent();
    frames(1);  // destroyed at the end of this frame
    // The finger is still where the button was, but its touch was claimed by the menu. Handing the
    // rest to back_ would give the layer a move and an end without a began.
    director().input().touchMoved(1, px({110.f, 100.f}));
    director().input().touchEnded(1, px({110.f, 100.f}));
    frames(1);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(director().input().activeTouches().empty());
}

TEST_F(Input, NothingReachesTheSceneDuringAFade) {
    int pressed = 0;
    button(&pressed);
    // Without this the layer would miss the back key anyway and the empty log would prove nothing
    // about the fade.
    back_->setBackKeyEnabled(true);
    director().replaceSceneWithFade(std::make_unique<engine::Scene>(), 1.f);
    frames(1);
    tap({100.f, 100.f});
    // Open ground beside the button, where back_ would hear the tap outside a fade.
    tap({400.f, 400.f});
    director().input().backKey();
    frames(1);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(heard_.empty());
}

TEST_F(Input, FingersDownWhenTheSceneChangesNeverReachTheNextScene) {
    struct Case {
        float fade;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        // Finger 2 lands after the switch: it is the new scene's own.
        {0.f, {"old began 1", "new began 2", "new moved 2", "new ended 2", "new began 3"}},
        // Finger 2 lands during the fade: nobody hears it, then or later.
        {0.25f, {"old began 1", "new began 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fade);
        restart();
        heard_.clear();
        scene_ = show();
        scene_->addChild(std::make_unique<Listener>("old", &heard_));
        director().input().touchBegan(1, px({10.f, 10.f}));
        frames(1);
        auto next = std::make_unique<engine::Scene>();
        next->addChild(std::make_unique<Listener>("new", &heard_));
        director().replaceSceneWithFade(std::move(next), c.fade);
        frames(2);
        director().input().touchBegan(2, px({20.f, 20.f}));
        frames(20);
        // The frames above have to outlast the fade, or the touches below would be swallowed by it
        // instead of testing the new scene.
        ASSERT_FALSE(director().isInTransition());
        // Finger 1 landed in the old scene, so its move and end are expected in neither list.
        for (int id : {1, 2}) {
            director().input().touchMoved(id, px({30.f, 30.f}));
            director().input().touchEnded(id, px({30.f, 30.f}));
        }
        // A finger that lands after the change shows that the new scene does listen, so the
        // silence about the others means something.
        director().input().touchBegan(3, px({40.f, 40.f}));
        frames(1);
        std::vector<std::string> lines;
        for (const Heard& h : heard_) {
            lines.push_back(h.who + " " + h.phase + " " + std::to_string(h.id));
        }
        EXPECT_EQ(lines, c.heard);
    }
}

TEST_F(Input, SecondFingerOnAHeldMenuIsTheMenusAndDoesNothing) {
    int pressed = 0;
    button(&pressed);
    director().input().touchBegan(1, px({100.f, 100.f}));
    director().input().touchBegan(2, px({105.f, 100.f}));
    // The menu follows finger 1 only. It keeps finger 2 from the layer, but lifting that one over
    // the button is no press.
    director().input().touchEnded(2, px({105.f, 100.f}));
    frames(1);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(heard_.empty());
    director().input().touchEnded(1, px({100.f, 100.f}));
    frames(1);
    EXPECT_EQ(pressed, 1);
}

TEST_F(Input, ButtonWithoutItsImageIsNotMade) {
    // Missing images are expected here, so a sink that does nothing keeps messages about them out
    // of the test output.
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    EXPECT_EQ(MenuItemImage::create("missing.png", "btnclick.png", nullptr), nullptr);
    // Without a pressed image the button still works and keeps its normal look when held.
    auto item = MenuItemImage::create("btn.png", "missingclick.png", nullptr);
    // Put back before the ASSERT, which would return early and leave the silent sink in place for
    // later tests.
    engine::setLogSink(nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->contentSize(), engine::Size(40.f, 20.f));
    item->setSelected(true);
    EXPECT_TRUE(item->children().at(0)->isVisible());
}

}  // namespace
