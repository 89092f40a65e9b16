/*
 * Checks that the engine's process-wide services follow the life of one engine::Runtime. The tests
 * reach the director, store, log and audio engine through static calls, let a runtime go at the
 * end of an inner block, and then look at what is left. Two of them build a second runtime and
 * search it for traces of the first; the other two send one more log line or audio request and
 * expect it to go unheard. Whatever a callback writes to, or must outlive a runtime, is declared
 * before that block.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "engine/Action.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/JavaBridge.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "support/Colours.h"

namespace {

// One line as the sink heard it, its text joined as "tag: message", such as "T: saved".
struct Logged {
    engine::LogLevel level;
    std::string text;
};

}  // namespace

// Whatever an earlier user left behind, a new runtime starts from a fresh process's state.
TEST(Runtime, ANewRuntimeStartsFromAFreshProcess) {
    // Outlives both runtimes, so the folder the first one wrote to can be opened again at the end.
    media_test::TempDir data;
    bool handled = false;
    {
        engine::RuntimeOptions first;
        first.dataDirectory = data.path();
        engine::Runtime runtime(first);
        ASSERT_TRUE(runtime.storeOpen());
        engine::SettingsStore::instance().setString("k", "v");
        // A scene, a drawn frame and an ended director give the later checks something to find; on
        // an untouched director they would prove nothing.
        engine::Director::instance().runWithScene(std::make_unique<engine::Scene>());
        engine::Director::instance().drawFrame(1.f / 60.f);
        engine::Director::instance().end();
        engine::JavaBridge::instance().registerHandler("C", "m", "(Ljava/lang/String;)V",
                                                       [&](const std::string&) { handled = true; });
        engine::Director::instance().glView()->setFrameSize({1280.f, 720.f});
    }
    EXPECT_FALSE(engine::SettingsStore::instance().isOpen()) << "the store closes with it";

    engine::RuntimeOptions second;
    second.assetRoot = data.path();
    second.resourceDirectory = "480";
    second.frameSize = {1024.f, 768.f};
    engine::Runtime runtime(second);
    const engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_FALSE(director.hasEnded());
    EXPECT_EQ(director.frameCount(), 0u);
    EXPECT_EQ(director.renderer(), nullptr) << "no renderer was asked for";
    EXPECT_EQ(engine::Director::instance().glView()->frameSize(), engine::Size(1024.f, 768.f));
    EXPECT_EQ(engine::FileUtils::instance().resourceRoot(), data.path() + "/480");
    // Finding no method and finding one are both accepted. What must not happen is a call that
    // reaches the first runtime's handler, which would set handled.
    if (auto method =
            engine::JavaBridge::instance().findStaticMethod("C", "m", "(Ljava/lang/String;)V")) {
        engine::JavaBridge::instance().callStaticWithString(*method, "x");
    }
    EXPECT_FALSE(handled);
    EXPECT_EQ(engine::SettingsStore::instance().getString("k", "none"), "none")
        << "no data directory: settings in memory, the old file untouched";

    // Leaves the in-memory settings and opens the first runtime's folder, so "v" has to come from
    // the file.
    engine::SettingsStore::instance().close();
    ASSERT_TRUE(engine::SettingsStore::instance().open(data.path()));
    EXPECT_EQ(engine::SettingsStore::instance().getString("k"), "v") << "flushed at teardown";
    engine::SettingsStore::instance().close();
}

// A runtime owns its director, view and caches: the next one starts with none of the last one's
// images, frames or screen, and a node kept past its runtime goes without asking one of it.
TEST(Runtime, OwnsTheDirectorTheViewAndTheCaches) {
    media_test::TempDir assets;
    // The image lies under 480, the resource directory chosen below, so the plain name "a.png"
    // finds it.
    ASSERT_TRUE(media_test::writePng(assets.file("480/a.png"), 1, 1, {test_colours::kRed}));
    engine::RuntimeOptions options;
    options.assetRoot = assets.path();
    options.resourceDirectory = "480";
    std::unique_ptr<engine::Node> kept;
    {
        options.frameSize = {1280.f, 720.f};
        engine::Runtime runtime(options);
        ASSERT_EQ(&engine::Director::instance(), &runtime.director());
        EXPECT_EQ(engine::Director::instance().glView(), &runtime.view());
        engine::Texture* image = runtime.director().textures().addImage("a.png");
        ASSERT_NE(image, nullptr);
        // The frame covers the whole 1 by 1 image. Texture and frame are both looked up again by
        // name under the second runtime.
        runtime.director().spriteFrames().add("a", {engine::TextureRef(image), {0, 0, 1, 1}});
        kept = engine::Sprite::create("a.png");
        // Gives the node work under the first runtime, so the count of 0 further down means that
        // work was dropped, not that there was none.
        kept->scheduleUpdate([](float) {});
        kept->runAction(engine::ScaleBy::create(1.f, 2.f, 2.f));
        EXPECT_EQ(kept->runningActionCount(), 1u);
    }
    // Differs from the first size, so a view carried over would still answer 1280 by 720.
    options.frameSize = {1024.f, 768.f};
    engine::Runtime runtime(options);
    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(&director, &runtime.director());
    EXPECT_EQ(director.glView()->frameSize(), engine::Size(1024.f, 768.f));
    EXPECT_EQ(director.textures().find("a.png"), nullptr);
    EXPECT_EQ(director.spriteFrames().find("a"), nullptr);
    EXPECT_EQ(kept->runningActionCount(), 0u) << "the last runtime's actions went with it";
    // Destroys the node while another runtime is current; the frame drawn next must run without
    // it.
    kept.reset();
    director.drawFrame(1.f / 60.f);
    EXPECT_EQ(director.frameCount(), 1u);
}

// The sink given to the runtime hears every line with its severity until the runtime goes.
TEST(Runtime, LogLinesGoToTheRuntimesSinkWithTheirSeverity) {
    std::vector<Logged> lines;
    {
        engine::RuntimeOptions options;
        options.logSink = [&](engine::LogLevel level, std::string_view tag,
                              std::string_view message) {
            // The views are copied into strings, since what they point at need not outlast the
            // call.
            lines.push_back({level, std::string(tag) + ": " + std::string(message)});
        };
        engine::Runtime runtime(options);
        engine::log(engine::LogLevel::Info, "T", "saved");
        engine::log(engine::LogLevel::Error, "T", "cannot start");
        // The failed read logs an error of its own, which makes the third line.
        EXPECT_FALSE(engine::FileUtils::instance().readAll("missing.txt"));
    }
    // Comes after the sink's runtime has gone: a sink still in place would make the count 4
    // instead of 3.
    engine::log(engine::LogLevel::Warning, "T", "after the runtime");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].text, "T: saved");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with the tag.
    EXPECT_EQ(lines[2].text.rfind("FILE: ", 0), 0u) << lines[2].text;
}

// The observer given to the runtime hears the audio engine's requests until the runtime goes.
TEST(Runtime, AudioRequestsGoToTheRuntimesObserverWhileItLives) {
    using Kind = engine::AudioRequest::Kind;
    std::vector<Kind> heard;
    {
        engine::RuntimeOptions options;
        options.audio = true;
        options.audioObserver = [&](const engine::AudioRequest& r) { heard.push_back(r.kind); };
        engine::Runtime runtime(options);
        ASSERT_TRUE(runtime.audioOpen());
        // One request is made during the runtime's life and one after it; the expected list holds
        // the first alone.
        engine::AudioEngine::instance().stopAllEffects();
    }
    engine::AudioEngine::instance().stopBackgroundMusic();
    EXPECT_EQ(heard, std::vector<Kind>{Kind::StopAllEffects});
}
