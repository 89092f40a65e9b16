// What a level's panels do to the screen under them, drawn with GLES2 over the generated pack at
// phone and tablet shapes and on an upright phone's landscape band: the result dims the whole
// visible screen, and the HUD buttons a panel leaves inert look inert until play goes on.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Menu.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "services/ScreenFit.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"
#include "shell/DrawnGame.h"

namespace {

struct Shape {
    int width, height;
};

// 5:3, 20:9, 4:3, 21:9, 16:10, and a phone held upright.
const Shape kShapes[] = {{800, 480},   {2400, 1080}, {2048, 1536},
                         {2520, 1080}, {1280, 800},  {720, 1280}};

std::string ShapeName(const ::testing::TestParamInfo<Shape>& shape) {
    return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
}

// A frame's pixels, bottom row first, and the brightness at a design point.
struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    // The mean of the three channels over the 5 x 5 pixels about the point.
    float BrightnessAt(engine::Vec2 design) const {
        const engine::GLView& view = *engine::Director::instance().glView();
        const engine::Rect port = view.viewport();
        const int cx = static_cast<int>(port.minX() + design.x * view.scale());
        const int cy = static_cast<int>(port.minY() + design.y * view.scale());
        float sum = 0.f;
        int count = 0;
        for (int y = cy - 2; y <= cy + 2; ++y) {
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) {
                    continue;
                }
                const size_t i =
                    (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    4;
                sum += (static_cast<float>(rgba[i]) + static_cast<float>(rgba[i + 1]) +
                        static_cast<float>(rgba[i + 2])) /
                       3.f;
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<float>(count) : 0.f;
    }
};

// Dimmed: at most this share of the brightness it had, less a little for rounding.
constexpr float kDimmed = 0.8f;
constexpr float kRounding = 2.f;
// A point this dark cannot be seen to darken.
constexpr float kTooDark = 24.f;

bool Inside(const engine::Rect& r, engine::Vec2 p) {
    return p.x >= r.minX() && p.x <= r.maxX() && p.y >= r.minY() && p.y <= r.maxY();
}

void CollectButtons(const engine::Node& node, std::vector<const engine::Node*>& out) {
    if (dynamic_cast<const engine::MenuItemImage*>(&node) != nullptr && node.isVisible()) {
        out.push_back(&node);
    }
    for (const engine::Node* child : node.children()) {
        CollectButtons(*child, out);
    }
}

class PanelLooks : public ::testing::TestWithParam<Shape>, protected DrawnGame {
protected:
    void SetUp() override { StartDrawnGame(GetParam().width, GetParam().height, "velmora-panels"); }

    void TearDown() override {
        engine::Director::instance().reset();
        StopDrawnGame();
    }

    // Opens a level by day and waits, undrawn, until its drive has started.
    static GamePlay* OpenStarted(int level) {
        clsMain::SetCurrentWorld(1);
        clsMain::SetCurrentLevel(level);
        clsMain::SetCurrentDriveIn("day");
        clsMain::SetIsStartedGame(false);
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.runWithScene(GamePlay::scene());
        director.stepFrame(kStep);
        for (int i = 0; i < 900 && !clsMain::GetIsStartedGame(); ++i) {
            director.stepFrame(kStep);
        }
        return GamePlay::Current();
    }

    Frame Read() const {
        const Shape shape = GetParam();
        Frame frame{std::vector<uint8_t>(static_cast<size_t>(shape.width) *
                                         static_cast<size_t>(shape.height) * 4),
                    shape.width, shape.height};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, shape.width, shape.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
        return frame;
    }

    // Steps a frame as the game does, draws it and reads it.
    Frame Next() const {
        engine::Director::instance().drawFrame(kStep);
        return Read();
    }

    static std::vector<engine::Vec2> HudButtonCentres(const GamePlay& level) {
        std::vector<engine::Vec2> centres;
        for (const engine::Node* button : {level.helpButton, level.pauseButton}) {
            const engine::Size size = button->contentSize();
            centres.push_back(button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
        }
        return centres;
    }
};

// The result panel up and counted, then the same frame without it: every point of the visible
// area that is not the panel's own board, buttons or badge is darker with it.
TEST_P(PanelLooks, TheResultDimsTheWholeVisibleScreen) {
    GamePlay* level = OpenStarted(1);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(clsMain::GetIsStartedGame());
    level->levelCompleted = true;
    level->isPlaying = false;
    engine::Director& director = engine::Director::instance();
    for (int i = 0; i < 900 && !(level->scoreCountDone && level->resultBadge != nullptr &&
                                 level->resultBadge->position() == level->resultBadgeTarget);
         ++i) {
        director.stepFrame(kStep);
    }
    ASSERT_TRUE(level->scoreCountDone);
    ASSERT_TRUE(level->levelCompletePanel->isVisible());
    const Frame dimmed = Next();

    std::vector<engine::Rect> own;
    for (const engine::Node* board : level->levelCompletePanel->children()) {
        if (dynamic_cast<const engine::Sprite*>(board) != nullptr) {
            own.push_back(SubtreeRect(*board));
        }
    }
    own.push_back(SubtreeRect(*level->resultBadge));
    std::vector<const engine::Node*> buttons;
    CollectButtons(*level->levelCompletePanel, buttons);
    CollectButtons(*level->resultBadge, buttons);
    for (const engine::Node* button : buttons) {
        own.push_back(WorldRect(*button));
    }

    // The same frame as it would be without the panel, the HUD live again.
    level->levelCompletePanel->setVisible(false);
    level->resultBadge->setVisible(false);
    level->isPlaying = true;
    level->ShowHudButtonsAsTheyAct();
    director.redrawFrame();
    const Frame plain = Read();

    const engine::Rect visible = VisibleRect::getVisibleRect();
    constexpr int kColumns = 24;
    constexpr int kRows = 14;
    int checked = 0;
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const engine::Vec2 p{visible.minX() + 2.f +
                                     (visible.size.width - 4.f) * static_cast<float>(column) /
                                         static_cast<float>(kColumns),
                                 visible.minY() + 2.f +
                                     (visible.size.height - 4.f) * static_cast<float>(row) /
                                         static_cast<float>(kRows)};
            bool ownPart = false;
            for (const engine::Rect& r : own) {
                ownPart = ownPart || Inside(r, p);
            }
            const float before = plain.BrightnessAt(p);
            if (ownPart || before < kTooDark) {
                continue;
            }
            ++checked;
            EXPECT_LE(dimmed.BrightnessAt(p), before * kDimmed + kRounding)
                << ShapeName({GetParam(), 0}) << ": the result leaves (" << p.x << ", " << p.y
                << ") of the visible area undimmed";
        }
    }
    EXPECT_GT(checked, (kColumns + 1) * (kRows + 1) / 4) << "too little of the screen checked";
}

struct Panel {
    const char* name;
    int level;
    // Brings the panel up on a level whose drive has started (nothing for one the level opens
    // with).
    std::function<void(GamePlay&)> show;
    // Takes it away so that play goes on; nothing for one that ends the level.
    std::function<void(GamePlay&)> close;
};

const Panel kPanels[] = {
    {"pause", 1, [](GamePlay& level) { level.PauseTouch(nullptr); },
     [](GamePlay& level) { level.ResumePauseTouch(nullptr); }},
    {"rate us", 3, nullptr, [](GamePlay& level) { level.RateUsNotNow(nullptr); }},
    {"level failed", 1,
     [](GamePlay& level) {
         level.levelFailed = true;
         level.isPlaying = false;
         level.levelFailedPanel->setVisible(true);
     },
     nullptr},
    {"result", 1,
     [](GamePlay& level) {
         level.levelCompleted = true;
         level.isPlaying = false;
     },
     nullptr},
};

// The help and pause buttons under each panel: darker while it is up, as they were once it
// has gone and play goes on.
TEST_P(PanelLooks, HudButtonsLookInertUnderAPanelAndLiveOnceItGoes) {
    for (const Panel& panel : kPanels) {
        SCOPED_TRACE(ShapeName({GetParam(), 0}) + ", " + panel.name);
        GamePlay* level = nullptr;
        std::vector<float> live;
        if (panel.show) {
            level = OpenStarted(panel.level);
            ASSERT_NE(level, nullptr);
            const Frame before = Next();
            for (const engine::Vec2& p : HudButtonCentres(*level)) {
                live.push_back(before.BrightnessAt(p));
            }
            panel.show(*level);
        } else {
            clsMain::SetCurrentWorld(1);
            clsMain::SetCurrentLevel(panel.level);
            clsMain::SetCurrentDriveIn("day");
            clsMain::SetIsStartedGame(false);
            engine::Director::instance().reset();
            engine::Director::instance().runWithScene(GamePlay::scene());
            level = GamePlay::Current();
            ASSERT_NE(level, nullptr);
        }
        const Frame up = Next();
        std::vector<float> inert;
        for (const engine::Vec2& p : HudButtonCentres(*level)) {
            inert.push_back(up.BrightnessAt(p));
        }
        if (panel.close) {
            panel.close(*level);
            const Frame after = Next();
            std::vector<float> again;
            for (const engine::Vec2& p : HudButtonCentres(*level)) {
                again.push_back(after.BrightnessAt(p));
            }
            if (live.empty()) {
                live = again;
            }
            for (size_t i = 0; i < live.size(); ++i) {
                EXPECT_NEAR(again[i], live[i], kRounding) << "button " << i << " live again";
            }
        }
        ASSERT_EQ(inert.size(), live.size());
        for (size_t i = 0; i < live.size(); ++i) {
            EXPECT_LE(inert[i], live[i] * kDimmed) << "button " << i << " looks inert";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PanelLooks, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace
