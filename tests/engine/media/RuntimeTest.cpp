#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/JavaBridge.h"
#include "engine/NotificationCenter.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"

namespace {

struct Logged {
    engine::LogLevel level;
    std::string text;
};

}  // namespace

// Whatever an earlier user left behind, a new runtime starts from a fresh process's state.
TEST(Runtime, ANewRuntimeStartsFromAFreshProcess) {
    media_test::TempDir data;
    int heard = 0;
    bool handled = false;
    {
        engine::RuntimeOptions first;
        first.dataDirectory = data.path();
        engine::Runtime runtime(first);
        ASSERT_TRUE(runtime.storeOpen());
        engine::SettingsStore::instance().setString("k", "v");
        engine::Director::instance().runWithScene(std::make_unique<engine::Scene>());
        engine::Director::instance().drawFrame(1.f / 60.f);
        engine::Director::instance().end();
        engine::NotificationCenter::instance().addObserver("n", [&](void*) { ++heard; });
        engine::JavaBridge::instance().registerHandler("C", "m", "(Ljava/lang/String;)V",
                                                       [&](const std::string&) { handled = true; });
        engine::GLView::shared().setFrameSize({1280.f, 720.f});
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
    EXPECT_EQ(engine::GLView::shared().frameSize(), engine::Size(1024.f, 768.f));
    EXPECT_EQ(engine::FileUtils::instance().resourceRoot(), data.path() + "/480");
    engine::NotificationCenter::instance().post("n");
    EXPECT_EQ(heard, 0);
    if (auto method =
            engine::JavaBridge::instance().findStaticMethod("C", "m", "(Ljava/lang/String;)V")) {
        engine::JavaBridge::instance().callStaticWithString(*method, "x");
    }
    EXPECT_FALSE(handled);
    EXPECT_EQ(engine::SettingsStore::instance().getString("k", "none"), "none")
        << "no data directory: settings in memory, the old file untouched";

    engine::SettingsStore::instance().close();
    ASSERT_TRUE(engine::SettingsStore::instance().open(data.path()));
    EXPECT_EQ(engine::SettingsStore::instance().getString("k"), "v") << "flushed at teardown";
    engine::SettingsStore::instance().close();
}

// The sink given to the runtime hears every line with its severity until the runtime goes.
TEST(Runtime, LogLinesGoToTheRuntimesSinkWithTheirSeverity) {
    std::vector<Logged> lines;
    {
        engine::RuntimeOptions options;
        options.logSink = [&](engine::LogLevel level, std::string_view tag,
                              std::string_view message) {
            lines.push_back({level, std::string(tag) + ": " + std::string(message)});
        };
        engine::Runtime runtime(options);
        engine::log(engine::LogLevel::Info, "T", "saved");
        engine::log(engine::LogLevel::Error, "T", "cannot start");
        EXPECT_FALSE(engine::FileUtils::instance().readAll("missing.txt"));
    }
    engine::log(engine::LogLevel::Warning, "T", "after the runtime");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].text, "T: saved");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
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
        engine::AudioEngine::instance().stopAllEffects();
    }
    engine::AudioEngine::instance().stopBackgroundMusic();
    EXPECT_EQ(heard, std::vector<Kind>{Kind::StopAllEffects});
}
