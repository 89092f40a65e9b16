// The headless host resized as a script's resize event resizes it: the surface takes the new
// size and every screen refits, checked by the layout tests' own rules.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Host.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "gameplay/DirectLevel.h"
#include "gameplay/LevelFace.h"
#include "menus/MainMenuScreen.h"
#include "menus/layout/ExpectScreen.h"
#include "menus/layout/ScreenSkips.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

// The host starts at `from`, goes to `to` while the main menu is open, and returns to `from` while
// a level runs, so each pair is tried in both directions.
struct HostResize {
    engine::Size from;
    engine::Size to;
};

// The pairs change the shape as well as the size: 800x480 is 5:3, 2400x1080 is 20:9 and 2048x1536
// is 4:3.
const HostResize kHostResizes[] = {
    {{800, 480}, {2400, 1080}},
    {{2400, 1080}, {800, 480}},
    {{2048, 1536}, {2340, 1080}},
    {{1280, 720}, {2048, 1536}},
};

// GoogleTest takes only letters, digits and underscores in a parameter's name, so the floats are
// cut to whole numbers.
std::string Name(engine::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" +
           std::to_string(static_cast<int>(size.height));
}

std::string PairName(const HostResize& resize) {
    return Name(resize.from) + "_to_" + Name(resize.to);
}

std::string ResizeName(const ::testing::TestParamInfo<HostResize>& info) {
    return PairName(info.param);
}

// Runs the game's frames undrawn, as the headless host does between screenshots.
void Steps(int n) {
    // The time step is fixed, so 60 steps are one second of game time however long the machine
    // takes.
    for (int i = 0; i < n; ++i) {
        engine::Director::instance().stepFrame(1.f / 60.f);
    }
}

template <class Screen>
Screen* Running() {
    // Only the first child of the scene is looked at. The result is null while there is no scene,
    // no child or a child of another type, so callers can poll it frame by frame.
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene == nullptr || scene->children().empty()
               ? nullptr
               : dynamic_cast<Screen*>(scene->children().front());
}

class HostResizeTest : public ::testing::TestWithParam<HostResize> {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!std::filesystem::exists(std::filesystem::path(VELMORA_TEST_CONTENT) / "480")) {
            GTEST_SKIP() << "the generated content pack is not built";
        }
        // The process id keeps test programs running at the same time apart. Cases within one
        // process share the name, so TearDown has to remove the folder.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("velmora-host-resize-" + std::to_string(::getpid()));
        HostOptions options;
        options.headless = true;
        options.size = GetParam().from;
        options.sizeGiven = true;
        options.assets = VELMORA_TEST_CONTENT;
        options.dataDir = dataDir_.string();
        host_ = std::make_unique<Host>(std::move(options));
        if (host_->start() != 0) {
            GTEST_SKIP() << "no offscreen GLES2 surface";
        }
    }

    void TearDown() override {
        // The host goes before its data folder, so that it is not left running without it.
        // GoogleTest calls this after a skipped SetUp too, when there may be no host yet.
        host_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    void ResizeAndCheck(const engine::Size& size, const std::string& screen,
                        ScreenCheck check = {}) {
        host_->resized(size);
        // Frames have to run between the resize and the checks, which read the state of the
        // running screen.
        Steps(2);
        const std::string where = PairName(GetParam()) + ", " + screen;
        int width = 0;
        int height = 0;
        // SDL is asked for the surface's size directly, so a host that merely noted the new size
        // would fail.
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
        EXPECT_EQ(engine::Size(static_cast<float>(width), static_cast<float>(height)), size)
            << where << ": the surface has the new size";
        EXPECT_EQ(engine::Director::instance().glView()->frameSize(), size) << where;
        // The two axes scale separately from a base of 800x480: a frame of 2400x1080 gives 3
        // across and 2.25 down.
        EXPECT_EQ(clsMain::GetCurrentScaleWidth(), size.width / 800.f) << where;
        EXPECT_EQ(clsMain::GetCurrentScaleHeight(), size.height / 480.f) << where;
        ExpectRunningScreenFits(where, std::move(check));
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Host> host_;
};

TEST_P(HostResizeTest, TheMainMenuAndARunningLevelRefitToTheNewSurface) {
    // Polls for up to 300 frames, five seconds of game time, and stops as soon as the menu is
    // there.
    for (int i = 0; i < 300 && Running<MainMenuScreen>() == nullptr; ++i) {
        Steps(1);
    }
    ASSERT_NE(Running<MainMenuScreen>(), nullptr) << "the game reaches its main menu";
    Steps(60);
    ResizeAndCheck(GetParam().to, "main menu");
    ASSERT_NE(Running<MainMenuScreen>(), nullptr);

    OpenLevelDirectly(1, 1, "day");
    for (int i = 0; i < 10 && !LevelFace::Running(); ++i) {
        Steps(1);
    }
    const std::optional<LevelFace> level = LevelFace::Running();
    ASSERT_TRUE(level);
    // Two and a half seconds of play, so the resize meets a level under way and not one just
    // opened.
    Steps(150);
    ResizeAndCheck(GetParam().from, "level 1-1",
                   WithoutMap(level->view().part(LevelView::Part::Map)));
    EXPECT_TRUE(LevelFace::Running() == level) << "the same level, fitted to the new frame";
}

INSTANTIATE_TEST_SUITE_P(Resizes, HostResizeTest, ::testing::ValuesIn(kHostResizes), ResizeName);

}  // namespace
