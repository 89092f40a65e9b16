/*
 * Builds a scene of buttons with known positions and checks which of them a script can name as
 * "@image[N]", and where on the surface events aimed at them land. The fixture hands the scene to
 * the Director, and each test sets the frame size on the shared view first, since that size
 * decides which buttons count. One test calls the lookup directly. The other two parse script text
 * and feed the events to a ScriptPlayer frame by frame, comparing what reaches an EventLog or the
 * failure text the player keeps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DesignToPixel.h"
#include "EventLog.h"
#include "ScreenElements.h"
#include "ScriptPlayer.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

// A small real scene of the pack's level buttons (110 x 100 design units) and one play button
// in the 800 x 480 design space, shown through the shared view at the frame size under test, in
// a fresh engine for every test.
class ScreenLookupTest : public ::testing::Test {
protected:
    // The runtime is created before any sprite, so the engine and its asset root are in place when
    // images are loaded. The Director takes ownership of the scene; scene_ is a plain pointer to
    // it, used to add nodes and to confirm that the scene is running at once.
    void SetUp() override {
        engine::RuntimeOptions options;
        options.assetRoot = VELMORA_TEST_CONTENT;
        options.resourceDirectory = "480";
        runtime_ = std::make_unique<engine::Runtime>(std::move(options));
        auto scene = std::make_unique<engine::Scene>();
        scene_ = scene.get();
        // The positions are deliberately not in reading order: (600, 425) is added fourth but must
        // be counted first, so a lookup that returned the order of the children would fail.
        for (const engine::Vec2 at :
             {engine::Vec2{150, 300}, engine::Vec2{400, 300}, engine::Vec2{150, 150},
              engine::Vec2{600, 425}, engine::Vec2{60, 150}}) {
            add(*scene_, "levelObject.png", at);
        }
        add(*scene_, "levelObject.png", {400, 150})->setVisible(false);
        // This sprite's own visible flag stays on and just its parent is hidden, so a lookup that
        // checked each sprite by itself would wrongly count it.
        auto hidden = std::make_unique<engine::Node>();
        add(*hidden, "levelObject.png", {500, 200});
        scene_->addChild(std::move(hidden))->setVisible(false);
        // Half size at (700, 330): covers 672.5..727.5 across, 302.5..357.5 up.
        auto small = std::make_unique<engine::Node>();
        small->setPosition(700, 330);
        small->setScale(0.5f);
        add(*small, "levelObject.png", {0, 0});
        scene_->addChild(std::move(small));
        add(*scene_, "play.png", {400, 100});
        engine::Director::instance().runWithScene(std::move(scene));
        ASSERT_EQ(engine::Director::instance().runningScene(), scene_);
    }
    void TearDown() override { runtime_.reset(); }

    // The position is relative to the parent, and the parent owns the sprite afterwards. The
    // returned pointer lets the caller adjust it, as SetUp does to hide one. The width check
    // reports an image without a size here, where its name is known, instead of as a puzzling
    // count later.
    static engine::Sprite* add(engine::Node& parent, const char* image, engine::Vec2 at) {
        auto sprite = engine::Sprite::create(image);
        EXPECT_GT(sprite->contentSize().width, 0.f) << image;
        sprite->setPosition(at);
        return parent.addChild(std::move(sprite));
    }

    // The centres of the level buttons wholly on the screen, in the order a script counts them.
    static std::vector<engine::Vec2> buttonCentres(engine::Size frame) {
        // The frame size has to be set before the lookup, because the visible area passed to it is
        // worked out from the view's current frame.
        engine::Director::instance().glView()->setFrameSize(frame);
        std::vector<engine::Vec2> centres;
        for (const engine::Rect& box :
             elementsDrawnWith(*engine::Director::instance().runningScene(), "levelObject.png",
                               visibleDesignArea(*engine::Director::instance().glView()))) {
            centres.push_back(
                {box.minX() + box.size.width * 0.5f, box.minY() + box.size.height * 0.5f});
        }
        return centres;
    }

    std::unique_ptr<engine::Runtime> runtime_;
    engine::Scene* scene_ = nullptr;
};

// The frame's shape decides what is wholly on the screen: 20:9 crops the top and bottom of the
// design space (60..420 up), 4:3 its sides (80..720 across).
TEST_F(ScreenLookupTest, WhollyShownElementsInReadingOrderAtEachFrameShape) {
    // At 2400 x 1080 the scale is 3, so 360 design units fit vertically and the button at (600,
    // 425), reaching up to 475, drops out. At 1024 x 768 the scale is 1.6 and 640 units fit
    // across, which cuts the button at x 60 (from 5) and the small one (to 727.5). The small
    // button at y 330 still counts in the row at y 300, after x 400.
    const struct {
        engine::Size frame;
        std::vector<engine::Vec2> centres;
    } cases[] = {
        {{800, 480}, {{600, 425}, {150, 300}, {400, 300}, {700, 330}, {60, 150}, {150, 150}}},
        {{1600, 960}, {{600, 425}, {150, 300}, {400, 300}, {700, 330}, {60, 150}, {150, 150}}},
        {{2400, 1080}, {{150, 300}, {400, 300}, {700, 330}, {60, 150}, {150, 150}}},
        {{1024, 768}, {{600, 425}, {150, 300}, {400, 300}, {150, 150}}},
    };
    for (const auto& c : cases) {
        const std::vector<engine::Vec2> centres = buttonCentres(c.frame);
        ASSERT_EQ(centres.size(), c.centres.size()) << c.frame.width << "x" << c.frame.height;
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_NEAR(centres[i].x, c.centres[i].x, 1e-3) << c.frame.width << " #" << i;
            EXPECT_NEAR(centres[i].y, c.centres[i].y, 1e-3) << c.frame.width << " #" << i;
        }
    }
}

TEST_F(ScreenLookupTest, TapsLandOnTheNamedElementAndLiftOneFrameLater) {
    engine::Director::instance().glView()->setFrameSize({2400, 1080});
    const engine::GLView& view = *engine::Director::instance().glView();
    const ParsedScript parsed = parseScript(
        "0 tap @levelObject.png[3]\n"
        "2 down 4 @levelObject.png+10,-20\n"
        "3 move 4 @play.png-100,+0\n"
        "3 up 4 200 100\n"
        "4 key escape press\n"
        "4 key f12 press\n"
        "4 expect @play.png @levelObject.png[5]\n");
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    ScriptPlayer player(parsed.events, "shots");
    std::vector<std::vector<std::string>> frames;
    for (uint64_t frame = 0; frame < 6; ++frame) {
        EventLog log;
        const bool more = player.play(frame, log);
        frames.push_back(log.lines);
        // The last event is on frame 4, so play returns true through frame 3 and false from frame
        // 4 on. Frame 1 has no script line of its own; it carries the lift of the tap from frame
        // 0.
        EXPECT_EQ(more, frame < 4) << frame;
    }
    EXPECT_EQ(player.failure(), "");
    // Expected positions go through the same conversion and text format as the log, so whole
    // strings can be compared. Here (700, 330) becomes pixel (2100, 270): three pixels per unit,
    // measured down from the visible top at 420.
    const auto pixel = [&view](float x, float y) {
        return EventLog::at(designToPixel(view, {x, y}));
    };
    const std::vector<std::vector<std::string>> expected = {
        {"down 0 " + pixel(700, 330)},
        {"up 0 " + pixel(700, 330)},
        {"down 4 " + pixel(160, 280)},
        {"move 4 " + pixel(300, 100), "up 4 " + pixel(200, 100)},
        {"back", "screenshot shots/velmora-4.png"},
        {},
    };
    EXPECT_EQ(frames, expected);
}

TEST_F(ScreenLookupTest, AMissingTargetOrAFailedExpectStopsTheScriptNamingIt) {
    // The counts follow from the frame shapes: six buttons show at 800 x 480 and five at 2400 x
    // 1080, so [7] and [6] each ask for one too many. At 1024 x 768 four show, and an expect words
    // the same lack differently from a tap.
    const struct {
        engine::Size frame;
        const char* script;
        const char* failure;
    } cases[] = {
        {{800, 480},
         "7 tap @levelObject.png[7]",
         "frame 7: tap @levelObject.png[7]: only 6 elements drawn with levelObject.png wholly "
         "on the screen"},
        {{2400, 1080},
         "3 down 1 @levelObject.png[6]",
         "frame 3: down 1 @levelObject.png[6]: only 5 elements drawn with levelObject.png wholly "
         "on the screen"},
        {{800, 480},
         "1 tap @no-such.png+1,+1",
         "frame 1: tap @no-such.png+1,+1: nothing drawn with no-such.png is wholly on the screen"},
        {{1024, 768},
         "2 expect @play.png @levelObject.png[5]",
         "frame 2: expect @play.png @levelObject.png[5]: @levelObject.png[5] is not wholly inside "
         "the visible area"},
        {{800, 480}, "4 expect car", "frame 4: expect car: no level with its car is running"},
    };
    for (const auto& c : cases) {
        engine::Director::instance().glView()->setFrameSize(c.frame);
        // The extra event on frame 9 leaves something to play after the failing line. A player
        // that carried on would log "back", which the empty-log check below would catch.
        const ParsedScript parsed = parseScript(std::string(c.script) + "\n9 back\n");
        ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
        ScriptPlayer player(parsed.events, "");
        EventLog log;
        bool more = true;
        for (uint64_t frame = 0; frame < 10 && more; ++frame) {
            more = player.play(frame, log);
        }
        EXPECT_FALSE(more) << c.script;
        EXPECT_EQ(player.failure(), c.failure);
        // The message is built only when the check fails, which means the log holds at least one
        // line for front() to read.
        EXPECT_TRUE(log.lines.empty()) << c.script << ": " << log.lines.front();
    }
}

}  // namespace
