/*
 * Checks the script text format in both directions and the recorder that produces it. Small
 * builders make the expected ScriptEvents, which are compared whole with what parseScript returns,
 * so fields a builder leaves alone must keep their defaults. The recorder tests run a session
 * through an EventRecorder wrapped around a host, read the written file back as a script and
 * compare events. The final test closes the circle by playing that script through a ScriptPlayer
 * and comparing two logs. Touches are pixels at the host and design units in a script, so the view
 * must have its design and frame sizes before recording or playing.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DesignToPixel.h"
#include "EventLog.h"
#include "EventRecorder.h"
#include "HostKeyboard.h"
#include "ScriptPlayer.h"
#include "engine/GLView.h"
#include "engine/Runtime.h"
#include "gameplay/Script.h"

using Kind = ScriptEvent::Kind;

namespace {

ScriptEvent touch(uint64_t frame, Kind kind, int id, float x, float y) {
    ScriptEvent e;
    e.frame = frame;
    e.kind = kind;
    e.id = id;
    e.design = {x, y};
    return e;
}

// An aimed event keeps its offset from the target in the same design field that holds the absolute
// position of a plain touch. Whether targets is empty tells the two apart.
ScriptEvent aimed(uint64_t frame, Kind kind, int id, ScreenTarget target, float dx = 0,
                  float dy = 0) {
    ScriptEvent e = touch(frame, kind, id, dx, dy);
    e.targets = {std::move(target)};
    return e;
}

// The count starts at 1, and an image written without [N] means the first one, so "@play.png" and
// image("play.png") compare equal.
ScreenTarget image(std::string name, int nth = 1) {
    return {ScreenTarget::What::Image, std::move(name), nth};
}

// The key's name travels in the file field, which screenshot events use for their path.
ScriptEvent key(uint64_t frame, std::string name, bool pressed) {
    ScriptEvent e;
    e.frame = frame;
    e.kind = Kind::Key;
    e.file = std::move(name);
    e.pressed = pressed;
    return e;
}

ScriptEvent expect(uint64_t frame, std::vector<ScreenTarget> targets) {
    ScriptEvent e;
    e.frame = frame;
    e.kind = Kind::Expect;
    e.targets = std::move(targets);
    return e;
}

ScriptEvent plain(uint64_t frame, Kind kind, std::string file = {}) {
    ScriptEvent e;
    e.frame = frame;
    e.kind = kind;
    e.file = std::move(file);
    return e;
}

ScriptEvent resize(uint64_t frame, float width, float height) {
    ScriptEvent e;
    e.frame = frame;
    e.kind = Kind::Resize;
    e.size = {width, height};
    return e;
}

TEST(Script, ReadsEveryEventKindWithCommentsAndBlankLines) {
    // Several lines hold traps for the parser: a comment after an event, a carriage return before
    // the newline, and "key up press", where "up" is a key and not the touch event. In
    // "@sub/accObject-2.png+1,+2" the hyphen and digit belong to the name, and just the signed
    // pair at the end is the offset.
    const char* text =
        "# a session\n"
        "\n"
        "0 down 0 400 240\n"
        "1 move 0 410.5 239.25   # dragging\n"
        "2 up 0 420 238\r\n"
        "2 cancel 3 1 2\n"
        "3 back\n"
        "4 background\n"
        "5 foreground\n"
        "6 screenshot shots/a.png\n"
        "7 contextloss\n"
        "8 quit\n"
        "9 tap 12 34\n"
        "9 tap @play.png\n"
        "10 tap @levelObject.png[3]\n"
        "10 tap @levelObject.png[12]+4.5,-6\n"
        "11 down 1 @accObject.png\n"
        "12 move 1 @accObject.png-0,+60\n"
        "12 up 1 @sub/accObject-2.png+1,+2\n"
        "13 key up press\n"
        "14 key f12 release\n"
        "15 expect car\n"
        "15 expect lot @play.png @levelObject.png[2] car\n"
        "16 resize 2400x1080\n";
    const ParsedScript parsed = parseScript(text);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    const std::vector<ScriptEvent> expected = {
        touch(0, Kind::Down, 0, 400, 240),
        touch(1, Kind::Move, 0, 410.5f, 239.25f),
        touch(2, Kind::Up, 0, 420, 238),
        touch(2, Kind::Cancel, 3, 1, 2),
        plain(3, Kind::Back),
        plain(4, Kind::Background),
        plain(5, Kind::Foreground),
        plain(6, Kind::Screenshot, "shots/a.png"),
        plain(7, Kind::ContextLoss),
        plain(8, Kind::Quit),
        touch(9, Kind::Tap, 0, 12, 34),
        aimed(9, Kind::Tap, 0, image("play.png")),
        aimed(10, Kind::Tap, 0, image("levelObject.png", 3)),
        aimed(10, Kind::Tap, 0, image("levelObject.png", 12), 4.5f, -6),
        aimed(11, Kind::Down, 1, image("accObject.png")),
        aimed(12, Kind::Move, 1, image("accObject.png"), -0.f, 60),
        aimed(12, Kind::Up, 1, image("sub/accObject-2.png"), 1, 2),
        key(13, "up", true),
        key(14, "f12", false),
        expect(15, {{ScreenTarget::What::Car, "", 1}}),
        expect(15, {{ScreenTarget::What::Lot, "", 1},
                    image("play.png"),
                    image("levelObject.png", 2),
                    {ScreenTarget::What::Car, "", 1}}),
        resize(16, 2400, 1080),
    };
    EXPECT_EQ(parsed.events, expected);
}

TEST(Script, EventsComeInFrameOrderAndKeepTheFileOrderWithinAFrame) {
    // The lines are out of order on purpose. Sorting by frame must put "back" first and "quit"
    // last, while the two downs on frame 3 stay as written; an unstable sort could swap them.
    const ParsedScript parsed = parseScript("9 quit\n3 down 1 0 0\n3 down 2 0 0\n0 back\n");
    ASSERT_EQ(parsed.errorLine, 0);
    ASSERT_EQ(parsed.events.size(), 4u);
    EXPECT_EQ(parsed.events[0].kind, Kind::Back);
    EXPECT_EQ(parsed.events[1].id, 1);
    EXPECT_EQ(parsed.events[2].id, 2);
    EXPECT_EQ(parsed.events[3].kind, Kind::Quit);
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    const struct {
        const char* text;
        int line;
        const char* reason;
    } cases[] = {
        {"x down 0 1 2", 1, "frame number"},
        {"-1 back", 1, "frame number"},
        {"5", 1, "event expected"},
        {"0 back\n5 jump", 2, "unknown event 'jump'"},
        {"5 down 0 1", 1, "down needs <id> and <x> <y>"},
        {"5 move 0 1 2 3", 1, "move needs"},
        {"5 up a 1 2", 1, "up needs"},
        {"5 down 0 1 2y", 1, "down needs"},
        {"5 screenshot", 1, "screenshot needs one file"},
        {"# ok\n\n5 back now", 3, "unexpected text after 'back'"},
        // Numbers that are not finite would carry into the car's position.
        {"5 down 0 nan 2", 1, "finite"},
        {"5 down 0 1 inf", 1, "finite"},
        {"5 tap -infinity 2", 1, "finite"},
        {"5 tap 1 NAN", 1, "finite"},
        {"5 tap @play.png+nan,+0", 1, "tap needs"},
        {"5 tap @play.png+1,+inf", 1, "tap needs"},
        {"5 tap 1e39 0", 1, "tap needs"},
        // Screenshots stay inside the screenshot folder.
        {"5 screenshot /tmp/a.png", 1, "inside the screenshot folder"},
        {"5 screenshot ../a.png", 1, "inside the screenshot folder"},
        {"5 screenshot shots/../../a.png", 1, "inside the screenshot folder"},
        {"5 screenshot a.png b.png", 1, "screenshot needs one file"},
        // Taps and their targets.
        {"5 tap", 1, "tap needs"},
        {"5 tap 1", 1, "tap needs"},
        {"5 tap 1 2 3", 1, "tap needs"},
        {"5 tap @", 1, "tap needs"},
        {"5 tap play.png", 1, "tap needs"},
        {"5 tap @play.png[0]", 1, "tap needs"},
        {"5 tap @play.png[-1]", 1, "tap needs"},
        {"5 tap @play.png[x]", 1, "tap needs"},
        {"5 tap @play.png]", 1, "tap needs"},
        {"5 tap @play.png+1", 1, "tap needs"},
        {"5 tap @play.png1,2", 1, "tap needs"},
        {"5 tap @play.png+1,2", 1, "tap needs"},
        {"5 tap @/abs/play.png", 1, "tap needs"},
        {"5 tap @../play.png", 1, "tap needs"},
        {"5 down 0 @play.png 3", 1, "down needs"},
        // Keys.
        {"5 key", 1, "key needs"},
        {"5 key up", 1, "key needs"},
        {"5 key space press", 1, "key needs a key (up, down, left, right, w, a, s, d, escape"},
        {"5 key UP press", 1, "key needs"},
        {"5 key up hold", 1, "key needs"},
        {"5 key up press now", 1, "key needs"},
        // Expects.
        {"5 expect", 1, "expect needs"},
        {"5 expect wheel", 1, "expect names car, lot or @<image>[N], not 'wheel'"},
        {"5 expect car @play.png+1,+1", 1, "not '@play.png+1,+1'"},
        // Resizes: whole pixels a surface can have.
        {"5 resize", 1, "resize needs <W>x<H>"},
        {"5 resize 800", 1, "resize needs"},
        {"5 resize 0x480", 1, "resize needs"},
        {"5 resize 800x0", 1, "resize needs"},
        {"5 resize 800x480x2", 1, "resize needs"},
        {"5 resize 800.5x480", 1, "resize needs"},
        {"5 resize -800x480", 1, "resize needs"},
        {"5 resize 16385x480", 1, "each from 1 to 16384"},
        {"5 resize 800 480", 1, "resize needs"},
    };
    for (const auto& c : cases) {
        const ParsedScript parsed = parseScript(c.text);
        EXPECT_EQ(parsed.errorLine, c.line) << c.text;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.text << ": " << parsed.error;
        // One bad line discards the whole script: "0 back" followed by "5 jump" yields no events,
        // not the one that was readable.
        EXPECT_TRUE(parsed.events.empty()) << c.text;
    }
}

TEST(Script, FormattedEventsReadBackExactly) {
    // The values are chosen to expose lost precision: 479.99997f is the float just below 480 and
    // would become 480 if written with six digits. The resize uses both ends of the permitted
    // range, 16384 and 1. The list is already in frame order, because the parser sorts by frame
    // and the result is compared position by position.
    const std::vector<ScriptEvent> events = {
        touch(0, Kind::Down, 0, 0.1f, 479.99997f),
        touch(12, Kind::Move, 7, 123.125f, -3.5f),
        touch(13, Kind::Up, 7, 1e-3f, 800),
        plain(20, Kind::Screenshot, "f.png"),
        touch(20, Kind::Tap, 0, 5, 6),
        aimed(20, Kind::Tap, 0, image("levelObject.png", 3), -2.5f, 0),
        aimed(20, Kind::Down, 4, image("play.png")),
        aimed(20, Kind::Move, 4, image("play.png"), 0, -1),
        // Offsets whose shortest form has an exponent, whose sign once read as the offset's own.
        aimed(20, Kind::Tap, 0, image("g"), 4.444444e13f, -2),
        aimed(20, Kind::Tap, 0, image("g"), -3e-20f, 3.4e38f),
        key(21, "backspace", true),
        key(21, "d", false),
        expect(21, {image("play.png", 2), {ScreenTarget::What::Lot, "", 1}}),
        plain(21, Kind::ContextLoss),
        resize(21, 16384, 1),
        plain(22, Kind::Quit),
    };
    std::string text;
    for (const ScriptEvent& e : events) {
        text += formatScriptEvent(e) + "\n";
    }
    const ParsedScript parsed = parseScript(text);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    EXPECT_EQ(parsed.events, events);
}

// Fill-and-crop on three surface shapes: design points go to pixels and back unchanged.
TEST(DesignToPixel, InvertsTheViewsPixelToDesign) {
    const engine::Size frames[] = {{800, 480}, {1280, 720}, {1024, 768}};
    // With 1280 x 720 the scale is 1.6 and heights 15 to 465 are visible, so (0, 0) maps to pixel
    // y 744, below the surface. Such points must still convert back, which rules out clamping to
    // the frame.
    const engine::Vec2 points[] = {{0, 0}, {400, 240}, {800, 480}, {13.25f, 470}};
    engine::GLView view;
    view.setDesignResolution({800, 480});
    for (const engine::Size& frame : frames) {
        view.setFrameSize(frame);
        for (const engine::Vec2& p : points) {
            const engine::Vec2 back = view.pixelToDesign(designToPixel(view, p));
            EXPECT_NEAR(back.x, p.x, 1e-3) << frame.width << "x" << frame.height;
            EXPECT_NEAR(back.y, p.y, 1e-3) << frame.width << "x" << frame.height;
        }
    }
    view.setFrameSize({1280, 720});
    // A round trip alone would also pass if both conversions shared the same mistake, so one known
    // point is checked: the design centre must be the pixel centre.
    const engine::Vec2 centre = designToPixel(view, {400, 240});
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
}

// What the recorder passes on, so a test can see the host still gets every event.
struct CountingEvents : HostEvents {
    // One counter serves every override. Driving keys have no override here and so do not add to
    // it, which is why the keyboard test below expects 3 in spite of its four presses and releases
    // of such keys.
    int calls = 0;
    void touchDown(int, engine::Vec2) override { ++calls; }
    void touchMove(int, engine::Vec2) override { ++calls; }
    void touchUp(int, engine::Vec2) override { ++calls; }
    void touchCancel(int, engine::Vec2) override { ++calls; }
    void back() override { ++calls; }
    void background() override { ++calls; }
    void foreground() override { ++calls; }
    void screenshot(const std::string&) override { ++calls; }
    void contextLoss() override { ++calls; }
    void quit() override { ++calls; }
    void resized(engine::Size) override { ++calls; }
};

// What a recorder on `view` wrote of a session, read back as a script.
template <typename Session>
ParsedScript Recorded(const engine::GLView& view, HostEvents& host, Session session) {
    // The process id keeps test processes running side by side from sharing a file. Within one
    // process the name is reused, which works because each call removes the file before it
    // returns.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("velmora-record-" + std::to_string(::getpid()) + ".txt");
    {
        // The inner scope destroys the recorder before the file is read, so that its output is
        // written out and closed. Reading while it was still open could miss the last lines.
        EventRecorder recorder(host, view);
        // ASSERT_TRUE would not compile here, since it returns without a value and this function
        // returns a ParsedScript. If opening fails, the failure is recorded and the session still
        // runs.
        EXPECT_TRUE(recorder.open(file.string()));
        session(recorder);
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(file);
    return parseScript(text.str());
}

TEST(EventRecorder, WritesAScriptThatReplaysTheSameEventsInDesignUnits) {
    engine::GLView view;
    view.setDesignResolution({800, 480});
    view.setFrameSize({1280, 720});
    CountingEvents host;
    // Each setFrame stamps the events after it until the next call. At scale 1.6 pixel (640, 360)
    // is design (400, 240), and pixel (0, 720), the bottom left corner, is (0, 15) because 15
    // units are cropped below. The screenshot keeps just its file name, as the parser refuses an
    // absolute path.
    const ParsedScript parsed = Recorded(view, host, [](EventRecorder& recorder) {
        recorder.setFrame(3);
        recorder.touchDown(0, {640, 360});
        recorder.setFrame(4);
        recorder.touchMove(0, {0, 720});
        recorder.touchUp(0, {0, 720});
        recorder.resized({1000, 600});
        recorder.setFrame(9);
        recorder.screenshot("/some/folder/picture.png");
        recorder.back();
        recorder.quit();
    });
    EXPECT_EQ(host.calls, 7);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    const std::vector<ScriptEvent> expected = {
        touch(3, Kind::Down, 0, 400, 240),
        touch(4, Kind::Move, 0, 0, 15),
        touch(4, Kind::Up, 0, 0, 15),
        resize(4, 1000, 600),
        plain(9, Kind::Screenshot, "picture.png"),
        plain(9, Kind::Back),
        plain(9, Kind::Quit),
    };
    EXPECT_EQ(parsed.events, expected);
}

// The window's keys as a player presses them: driving keys become key lines, the back key, F9
// and F12 the events they stand for, so that a replay plays the same session.
TEST(EventRecorder, KeepsEveryKeyTheWindowTakes) {
    engine::GLView view;
    view.setDesignResolution({800, 480});
    view.setFrameSize({800, 480});
    CountingEvents host;
    HostKeyboard keyboard("/shots");
    // The frame is given twice, and both must agree: setFrame stamps the recorded line, while the
    // number passed to the keyboard goes into the screenshot's name, giving "50 screenshot
    // velmora-50.png".
    const ParsedScript parsed = Recorded(view, host, [&keyboard](EventRecorder& recorder) {
        recorder.setFrame(10);
        keyboard.key(SDLK_UP, true, 10, recorder);
        keyboard.key(SDLK_a, true, 10, recorder);
        recorder.setFrame(40);
        keyboard.key(SDLK_a, false, 40, recorder);
        keyboard.key(SDLK_UP, false, 40, recorder);
        recorder.setFrame(50);
        keyboard.key(SDLK_ESCAPE, true, 50, recorder);
        keyboard.key(SDLK_ESCAPE, false, 50, recorder);
        keyboard.key(SDLK_F9, true, 50, recorder);
        keyboard.key(SDLK_F12, true, 50, recorder);
    });
    // Escape counts once: its press is the back event and its release produces nothing.
    EXPECT_EQ(host.calls, 3) << "back, context loss and screenshot";
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    std::vector<std::string> lines;
    for (const ScriptEvent& event : parsed.events) {
        lines.push_back(formatScriptEvent(event));
    }
    // The parentheses around the vector keep the preprocessor from splitting the braced list at
    // its commas into extra macro arguments.
    EXPECT_EQ(lines, (std::vector<std::string>{"10 key up press", "10 key a press",
                                               "40 key a release", "40 key up release", "50 back",
                                               "50 contextloss", "50 screenshot velmora-50.png"}));
}

// The whole round: a session of driving keys, touches, the back key, F9, F12 and resizes,
// recorded and then played back by the script player, reaches the host as the same events in
// the same frames.
TEST(EventRecorder, ARecordingReplaysTheSessionItRecorded) {
    // The player places touches on the running engine's view: the one the recorder saw.
    engine::Runtime runtime({});
    engine::GLView& view = runtime.view();
    view.setDesignResolution({800, 480});
    view.setFrameSize({1280, 720});
    EventLog live;
    HostKeyboard keyboard("/shots");
    const ParsedScript parsed = Recorded(view, live, [&](EventRecorder& recorder) {
        // Moves the recorder to a frame and writes a marker into the live log, so that comparing
        // the two logs checks when events arrive as well as their order.
        const auto at = [&](uint64_t frame) {
            recorder.setFrame(frame);
            live.lines.push_back("frame " + std::to_string(frame));
        };
        at(2);
        keyboard.key(SDLK_UP, true, 2, recorder);
        keyboard.key(SDLK_d, true, 2, recorder);
        at(3);
        recorder.touchDown(0, {640, 360});
        at(5);
        recorder.touchUp(0, {320, 180});
        keyboard.key(SDLK_UP, false, 5, recorder);
        at(7);
        recorder.resized({2400, 1080});
        keyboard.key(SDLK_d, false, 7, recorder);
        at(8);
        keyboard.key(SDLK_ESCAPE, true, 8, recorder);
        keyboard.key(SDLK_ESCAPE, false, 8, recorder);
        keyboard.key(SDLK_BACKSPACE, true, 8, recorder);
        at(9);
        keyboard.key(SDLK_F9, true, 9, recorder);
        at(10);
        keyboard.key(SDLK_F12, true, 10, recorder);
        recorder.resized({800, 480});
        recorder.quit();
    });
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;

    EventLog replayed;
    // The folder matches the keyboard's. The recording holds just "velmora-10.png", and the player
    // must put "/shots" back in front for the screenshot lines to be equal.
    ScriptPlayer player(parsed.events, "/shots");
    for (uint64_t frame = 2; frame <= 10; ++frame) {
        // Markers go in for just the frames the live session marked. Frames 4 and 6 are still
        // played, without one, so an event replayed a frame early would land before its marker and
        // make the logs differ.
        if (frame == 2 || frame == 3 || frame == 5 || frame >= 7) {
            replayed.lines.push_back("frame " + std::to_string(frame));
        }
        player.play(frame, replayed);
    }
    EXPECT_FALSE(player.play(11, replayed)) << "nothing is left to play";
    ASSERT_TRUE(player.failure().empty()) << player.failure();
    EXPECT_EQ(replayed.lines, live.lines);
    // Equal logs would not show that a resize took part, since both could lack it. This confirms
    // that the recorder passed it on to the live host.
    EXPECT_NE(std::find(live.lines.begin(), live.lines.end(), "resized 2400x1080"),
              live.lines.end());
}

}  // namespace
