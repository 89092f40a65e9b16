// A screen lays out by its shape, never by its pixel count: two frames of one shape, a phone's
// and a smaller one's, show every picture and label at the same share of the visible area.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LayoutWorld.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "menus/CarouselScreen.h"
#include "menus/DriveInSelection.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "menus/Options.h"
#include "menus/WorldSelection.h"
#include "services/ScreenFit.h"

namespace {

struct ShapePair {
    FrameSize large;
    FrameSize small;
};

// Each pair one shape: 20:9, 4:3, 3:2 and 21:9, with one side of each pair below 800 pixels
// wide or both above it.
const ShapePair kPairs[] = {
    {{1600, 720}, {800, 360}}, {{1600, 720}, {720, 324}},  {{2048, 1536}, {640, 480}},
    {{1440, 960}, {480, 320}}, {{2520, 1080}, {770, 330}},
};

std::string PairName(const ::testing::TestParamInfo<ShapePair>& info) {
    return SizeName(info.param.large) + "_and_" + SizeName(info.param.small);
}

struct MenuScreen {
    const char* name;
    std::unique_ptr<engine::Scene> (*make)();
    bool carousel;
};

const MenuScreen kScreens[] = {
    {"main menu", &MainMenuScreen::scene, false},
    {"world selection", &WorldSelection::scene, true},
    {"day or night", &DriveInSelection::scene, false},
    {"level selection", &LevelSelection::scene, true},
    {"settings", &Options::scene, false},
};

// Long enough for a carousel's pages to ease in and come to rest.
constexpr int kCarouselSettles = 100;
// A share of the visible area's width or height: text rendered at another pixel size may
// round its box by a pixel of the smaller frame.
constexpr float kShareSlack = 0.006f;
// A line of text is as wide as its glyphs' advances, each a whole pixel at the size it is
// rendered at: on a small frame a line of ten letters may come out a few pixels apart.
constexpr float kTextWidthSlack = 0.02f;

struct Placed {
    std::string name;
    // As shares of the visible area, from its bottom-left corner.
    engine::Rect share;
};

void Collect(const engine::Node& node, const engine::Rect& visible, std::vector<Placed>& out) {
    if (!node.isVisible()) {
        return;
    }
    std::string name;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        name = "label '" + label->string() + "'";
    } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        name = sprite->texture() != nullptr ? sprite->texture()->source() : "";
    }
    const engine::Rect r = WorldRect(node);
    // What waits off the screen (a carousel's side pages) is not seen.
    const bool seen = r.maxX() > visible.minX() && r.minX() < visible.maxX() &&
                      r.maxY() > visible.minY() && r.minY() < visible.maxY();
    if (!name.empty() && seen) {
        out.push_back({name,
                       {(r.minX() - visible.minX()) / visible.size.width,
                        (r.minY() - visible.minY()) / visible.size.height,
                        r.size.width / visible.size.width, r.size.height / visible.size.height}});
    }
    for (const engine::Node* child : node.children()) {
        Collect(*child, visible, out);
    }
}

}  // namespace

class SameShapeLayout : public ::testing::TestWithParam<ShapePair>, protected LayoutGame {
protected:
    void TearDown() override { StopLayoutGame(); }

    std::vector<Placed> Screen(const FrameSize& size, const MenuScreen& screen) {
        StopLayoutGame();
        StartAt(size);
        Show(screen.make);
        Frames(screen.carousel ? kCarouselSettles : 1);
        std::vector<Placed> placed;
        if (const engine::Scene* scene = engine::Director::instance().runningScene()) {
            Collect(*scene, VisibleRect::getVisibleRect(), placed);
        }
        return placed;
    }
};

TEST_P(SameShapeLayout, EveryMenuScreenShowsTheSamePicture) {
    for (const MenuScreen& screen : kScreens) {
        const std::vector<Placed> large = Screen(GetParam().large, screen);
        const std::vector<Placed> small = Screen(GetParam().small, screen);
        const std::string where = PairName({GetParam(), 0}) + ", " + screen.name;
        ASSERT_EQ(large.size(), small.size()) << where << ": not the same elements shown";
        for (size_t i = 0; i < large.size(); ++i) {
            ASSERT_EQ(large[i].name, small[i].name) << where;
            const engine::Rect& a = large[i].share;
            const engine::Rect& b = small[i].share;
            const bool text = large[i].name.rfind("label", 0) == 0;
            const float widthSlack =
                text ? std::max(kShareSlack, kTextWidthSlack * a.size.width) : kShareSlack;
            EXPECT_TRUE(std::abs(a.minX() - b.minX()) <= widthSlack &&
                        std::abs(a.minY() - b.minY()) <= kShareSlack &&
                        std::abs(a.size.width - b.size.width) <= widthSlack &&
                        std::abs(a.size.height - b.size.height) <= kShareSlack)
                << where << ": " << large[i].name << " stands at (" << a.minX() << ", " << a.minY()
                << ") size " << a.size.width << " x " << a.size.height
                << " of the visible area on the larger frame, at (" << b.minX() << ", " << b.minY()
                << ") size " << b.size.width << " x " << b.size.height << " on the smaller";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SameShapeLayout, ::testing::ValuesIn(kPairs), PairName);
