// Every screen and every panel of a level at every frame size: what the player sees and taps
// is on the screen, reachable and clear of its neighbours.
#include <filesystem>
#include <string>
#include <vector>
#include "LayoutWorld.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LoadingScreen.h"
#include "menus/Controls.h"
#include "menus/DriveInSelection.h"
#include "menus/Introduction.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenuScreen.h"
#include "menus/Options.h"
#include "menus/WorldSelection.h"
#include "menus/howToPlay.h"
#include "services/ScreenFit.h"

namespace {

// The shown sprite drawn with that image (a label's text when `image` is quoted), or nullptr.
const engine::Node* FindShown(const engine::Node& node, const std::string& image) {
    // A hidden node hides everything beneath it, so the search gives up on the whole subtree here.
    // An element inside a closed panel therefore counts as not shown, even when its own visible
    // flag is set.
    if (!node.isVisible()) {
        return nullptr;
    }
    // The label's text is put in quotes before it is compared, so 'DAY' finds the label that reads
    // DAY, while day.png can only match a picture. A node that is a label is not tried as a
    // picture afterwards.
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        if ("'" + label->string() + "'" == image) {
            return &node;
        }
    } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        // A sprite may have no texture, so that is ruled out before its source is read. Only the
        // file name counts: the folder the image was loaded from is ignored.
        if (sprite->texture() != nullptr &&
            std::filesystem::path(sprite->texture()->source()).filename() == image) {
            return &node;
        }
    }
    // Depth first, in child order, after the node itself has been tried. When two shown nodes
    // match, the first one met is returned, so an image drawn several times on a screen gives just
    // one of its places.
    for (const engine::Node* child : node.children()) {
        if (const engine::Node* found = FindShown(*child, image)) {
            return found;
        }
    }
    return nullptr;
}

// Long enough for a carousel's pages to start easing and come to rest.
constexpr int kCarouselSettles = 100;

}  // namespace

// Runs the tests below at each frame size and adds two helpers: one steps a carousel through its
// pages and checks each at rest, the other compares named elements. The second is needed because
// CheckScreen sets free-standing labels against buttons but not against plain pictures.
class ScreenLayout : public LayoutWorld {
protected:
    // Expects the carousel to open on page 0. For three pages it calls SetNext twice, and frames
    // are run before each check so that the page is measured at rest and not while it eases in.
    void CheckCarousel(const std::string& screen, CarouselScreen& layer, int pages) {
        Frames(kCarouselSettles);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) {
                layer.carousel().SetNext();
                Frames(kCarouselSettles);
            }
            // Proves that SetNext moved by exactly one page, so that the page number in the
            // check's title is the one on show. A failed ASSERT leaves only this helper; the test
            // that called it goes on with its next screen.
            ASSERT_EQ(layer.carousel().currentPage(), page);
            Check(screen + " page " + std::to_string(page + 1), CentrePageOnly(layer.carousel()));
        }
    }

    // Each named element of `over` is shown and stands clear of each of `under`.
    void ExpectApart(const std::string& screen, const std::vector<std::string>& over,
                     const std::vector<std::string>& under) {
        // A scene must be running before this is called, since the root is dereferenced without a
        // test.
        const engine::Node* root = engine::Director::instance().runningScene();
        for (const std::string& a : over) {
            const engine::Node* top = FindShown(*root, a);
            ASSERT_NE(top, nullptr) << screen << ": no " << a;
            for (const std::string& b : under) {
                const engine::Node* other = FindShown(*root, b);
                ASSERT_NE(other, nullptr) << screen << ": no " << b;
                const engine::Rect r = WorldRect(*top);
                const engine::Rect o = WorldRect(*other);
                // The boxes lie over each other only if they overlap on both axes. The comparisons
                // are strict, so edges that merely touch are apart: a box from x 100 to 200 is
                // clear of one from 200 to 300.
                EXPECT_FALSE(r.minX() < o.maxX() && o.minX() < r.maxX() && r.minY() < o.maxY() &&
                             o.minY() < r.maxY())
                    << SizeName(GetParam()) << ", " << screen << ": " << a << " lies over " << b;
            }
        }
    }
};

TEST_P(ScreenLayout, MenuScreensKeepEveryButtonAndLabelOnScreenAndReachable) {
    Show([] { return Introduction::scene(); });
    Check("intro");
    // The splash covers the screen, and the band its title is drawn in (the middle half of the
    // picture's height) is on the screen whole.
    const engine::Node* splash =
        FindShown(*engine::Director::instance().runningScene(), "intro.png");
    ASSERT_NE(splash, nullptr);
    const engine::Rect picture = WorldRect(*splash);
    const engine::Rect visible = VisibleRect::getVisibleRect();
    // The middle half begins a quarter of the height in from either edge. A splash from y -60 to
    // 540 is 600 high, so its quarter is 150 and its title band runs from 90 to 390, which fits an
    // area from 0 to 480 though the picture itself overhangs it.
    const float quarter = picture.size.height * 0.25f;
    // Running past the edges is allowed here; only falling short by more than half a unit is a
    // fault.
    EXPECT_TRUE(picture.minX() <= visible.minX() + 0.5f &&
                picture.maxX() >= visible.maxX() - 0.5f &&
                picture.minY() <= visible.minY() + 0.5f && picture.maxY() >= visible.maxY() - 0.5f)
        << SizeName(GetParam()) << ": the splash leaves part of the screen bare";
    EXPECT_TRUE(picture.minY() + quarter >= visible.minY() - 0.5f &&
                picture.maxY() - quarter <= visible.maxY() + 0.5f)
        << SizeName(GetParam()) << ": the splash's title band is cut";

    Show([] { return MainMenuScreen::scene(); });
    MainMenuScreen* menu = Running<MainMenuScreen>();
    ASSERT_NE(menu, nullptr);
    Check("main menu");
    menu->moreAppsWeb(nullptr);
    Frames(1);
    ScreenCheck promo;
    // With the panel named as modal, the overlap and tap rules apply to its own buttons. Otherwise
    // a main menu button covered by the panel would be judged as if it still had to be reachable.
    promo.modal = menu->promoPanel;
    Check("main menu with the promotion panel", promo);

    // Stored before the scene is made, so the selection is built with the flag already in place.
    clsMain::SaveData("isworld2unlocked", "y");
    Show([] { return WorldSelection::scene(); });
    auto* worlds = Running<WorldSelection>();
    ASSERT_NE(worlds, nullptr);
    CheckCarousel("world selection", *worlds, WorldSelection::kPages);

    for (int world = 1; world <= 3; ++world) {
        clsMain::SetCurrentWorld(world);
        Show([] { return DriveInSelection::scene(); });
        Check("day or night, world " + std::to_string(world));
        // Each card stands on its own side of the picture's split: night wholly left of x 340
        // of its 800, day wholly right of x 420 (the blend runs between).
        const engine::Node* root = engine::Director::instance().runningScene();
        const engine::Node* split = FindShown(*root, "PlayMode.png");
        const engine::Node* night = FindShown(*root, "night.png");
        const engine::Node* day = FindShown(*root, "day.png");
        ASSERT_TRUE(split != nullptr && night != nullptr && day != nullptr);
        const engine::Rect splitPicture = WorldRect(*split);
        // The size on screen of one of the picture's 800 units. If the picture starts at x -100
        // and is 1000 wide, a unit is 1.25: the night card must end by 325 and the day card may
        // start no earlier than 425.
        const float unit = splitPicture.size.width / 800.f;
        EXPECT_LE(WorldRect(*night).maxX(), splitPicture.minX() + 340.f * unit)
            << SizeName(GetParam()) << ": the night card reaches the day side";
        EXPECT_GE(WorldRect(*day).minX(), splitPicture.minX() + 420.f * unit)
            << SizeName(GetParam()) << ": the day card reaches the night side";
    }

    // The loop above leaves the world at 3, while the label looked for below reads WORLD: 1.
    clsMain::SetCurrentWorld(1);
    for (const char* mode : {"day", "night"}) {
        clsMain::SetCurrentDriveIn(mode);
        Show([] { return LevelSelection::scene(); });
        auto* levels = Running<LevelSelection>();
        ASSERT_NE(levels, nullptr);
        CheckCarousel(std::string("level selection, ") + mode, *levels, 2);
        // The labels' names carry their quotes so that FindShown matches text. The mode is wrapped
        // in a std::string because comparing two char pointers would compare addresses and not
        // letters.
        ExpectApart(
            std::string("level selection, ") + mode,
            {"'WORLD: 1'", std::string("'") + (mode == std::string("day") ? "DAY" : "NIGHT") + "'"},
            {"levelText.png"});
    }

    Show([] { return Options::scene(); });
    Check("settings");
    Show([] { return Controls::scene(); });
    Check("controls");
    Show([] { return howToPlay::scene(); });
    Check("how to play");
    clsMain::SetCurrentWorld(3);
    clsMain::SetCurrentLevel(20);
    clsMain::SetCurrentDriveIn("night");
    Show([] { return LoadingScreen::scene(); });
    Check("loading");
}

// Puts one level after another into the states in which a panel is up, mostly by calling handlers
// or setting members directly. The map is left out of each check. The order matters, as a level is
// reused for several panels and whatever is still visible is measured again.
TEST_P(ScreenLayout, LevelPanelsKeepEveryButtonAndLabelOnScreenAndReachable) {
    for (const char* mode : {"day", "night"}) {
        GamePlay* level = OpenLevel(1, 20, mode);
        ASSERT_NE(level, nullptr) << mode;
        Frames(120);
        Check(std::string("HUD, ") + mode, WithoutMap(level->mapNode));
    }

    GamePlay* level = OpenLevel(1, 1, "day");
    ASSERT_NE(level, nullptr);
    Frames(120);
    level->PauseTouch(nullptr);
    Frames(1);
    Check("pause", WithoutMap(level->mapNode));
    level->ResumePauseTouch(nullptr);
    level->HelpTouch(nullptr);
    Frames(1);
    // The layer is tested before use, because it is dereferenced below when it is hidden again.
    ASSERT_NE(level->controlsHelpLayer, nullptr);
    Check("help", WithoutMap(level->mapNode));
    // Picture against picture is not among CheckScreen's rules, so the help text is held clear of
    // these three status pictures here.
    ExpectApart("help", {"controlsText.png"},
                {"levelStatusBG.png", "levelDataLevelBG.png", "levelDataCarBG.png"});
    level->controlsHelpLayer->setVisible(false);

    // The banner is set up by hand, with no crash played: the shadow and picture are shown and the
    // picture is moved straight to its middle stop.
    level->crashShadow->setVisible(true);
    level->crashObj->setVisible(true);
    level->crashObj->setPosition(level->crashObjMidPos);
    Check("crash banner", WithoutMap(level->mapNode));
    // CheckScreen wants buttons and labels inside the visible area but not plain pictures, so the
    // crash picture is measured separately, and without any slack.
    const engine::Rect picture = WorldRect(*level->crashObj);
    const engine::Rect visible = VisibleRect::getVisibleRect();
    EXPECT_TRUE(picture.minX() >= visible.minX() && picture.maxX() <= visible.maxX() &&
                picture.minY() >= visible.minY() && picture.maxY() <= visible.maxY())
        << SizeName(GetParam()) << ", crash banner: the crash picture at its middle stop";
    level->crashShadow->setVisible(false);

    // Cleared before the panel is shown, and it stays cleared for the parked check, which uses the
    // same level.
    level->isPlaying = false;
    level->levelFailedPanel->setVisible(true);
    Check("level failed", WithoutMap(level->mapNode));
    level->levelFailedPanel->setVisible(false);

    // Parked: the board with its numbers and stars, the high-score badge at rest beside its
    // share button.
    level->levelTime = 1.f;
    // Called before the labels are filled, so the fixed numbers below replace whatever score text
    // it leaves. The badge is tested only after this call.
    level->LoadScore(0.f);
    ASSERT_NE(level->resultBadge, nullptr);
    level->levelCompletePanel->setVisible(true);
    // Paired with the labels by index, the total last: 1000 + 325 + 2000 = 3325. Both arrays must
    // keep four entries, as the loop's bound is written out.
    const char* numbers[] = {"1000", "325", "2000", "3325"};
    engine::Label* labels[] = {level->scoreLabel1, level->scoreLabel2, level->scoreLabel3,
                               level->scoreTotalLabel};
    for (int i = 0; i < 4; ++i) {
        labels[i]->setString(numbers[i]);
    }
    for (engine::Sprite* star : {level->starSprite1, level->starSprite2, level->starSprite3}) {
        star->setVisible(true);
    }
    level->resultBadge->setVisible(true);
    // Set straight to its target, so the check need not wait for the badge to travel there.
    level->resultBadge->setPosition(level->resultBadgeTarget);
    Check("parked", WithoutMap(level->mapNode));

    // Level 3 asks for a rating as it opens.
    level = OpenLevel(1, 3, "day");
    ASSERT_NE(level, nullptr);
    // Stops the test if the panel is hidden, since hidden nodes are left out of the check and it
    // would then pass without having looked at the panel.
    ASSERT_TRUE(level->rateUsPanel->isVisible());
    Check("rate us", WithoutMap(level->mapNode));
}

// Both lists feed the same fixture, so each test above runs once for every size in either list,
// under a different prefix.
INSTANTIATE_TEST_SUITE_P(FrameSizes, ScreenLayout, ::testing::ValuesIn(kFrameSizes), SizeParamName);
INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayout, ::testing::ValuesIn(kPhones), SizeParamName);
