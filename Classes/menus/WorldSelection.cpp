/*
 * Builds the world menu on the inherited carousel, with a star total and a fade to the next screen
 * when an open world is tapped. init sets the carousel's handlers first, then lays out and fits
 * the pages, and only then picks the opening page. The carousel calls GetItem whenever it builds a
 * page; GetItem reads the unlock flag and the stars afresh and notes the lock in locked_, which
 * menuAuthorClick checks before it stores the chosen world and leaves.
 */
#include "menus/WorldSelection.h"

#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "menus/MenuParts.h"
#include "services/DesignSize.h"
#include "services/GameButton.h"
#include "services/SceneHolding.h"
#include "services/ScreenName.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

constexpr float kFade = 1.f;
constexpr int kWorlds = 3;
// The visible width of a 5:3 frame may round a little below the design's.
constexpr float kShapeSlack = 0.5f;

struct WorldButton {
    const char* normal;
    // world4Sub is a picture in the pack, with no pressed image of its own.
    bool still;
    // Empty for the inert page; otherwise the world's stored unlock flag (world 1 has none).
    const char* unlockKey;
};

// The row number is also the page number and the button's tag; the world's number is one more.
const WorldButton kWorldButtons[WorldSelection::kPages] = {
    {"world1Sub.png", false, ""},
    {"world2Sub.png", false, "isworld2unlocked"},
    {"world3Sub.png", false, "isworld3unlocked"},
    {"world4Sub.png", true, ""},
};

std::string StarKey(int world, const char* mode) {
    return "world" + clsMain::ToString(world) + mode;
}

int WorldStars(int world) {
    return clsMain::GetStarCount(StarKey(world, "day")) +
           clsMain::GetStarCount(StarKey(world, "night"));
}

}  // namespace

std::unique_ptr<engine::Scene> WorldSelection::scene() {
    return SceneHolding<WorldSelection>();
}

// The lambda writes to locked_ through GetItem, so it must not be called before this constructor
// has finished.
WorldSelection::WorldSelection() : CarouselScreen([this](int index) { return GetItem(index); }) {}

bool WorldSelection::init() {
    scheduleUpdate([this](float dt) { updateGame(dt); });
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    carousel_.SetTapHandler([this](MenuItem* sender) { menuAuthorClick(sender); });
    carousel_.SetBackHandler([this] { GoBack(); });

    const engine::Vec2 origin = clsMain::GetOrigin();
    const engine::Size visible = clsMain::GetVisibleSize();
    AddBackdrop(*this, "bgWorldSelection.png", 0);
    if (engine::Sprite* title = AddStillImage(*this, "worldtext.png", 260, 84, 0)) {
        const engine::Vec2 leftTop = VisibleRect::leftTop();
        title->setPosition(leftTop.x + 0.5f * visible.width, leftTop.y - 0.15f * visible.height);
        title_ = title;
    }

    carousel_.AddPageIndicator();
    CarouselLayout layout;
    layout.itemCount = kPages;
    layout.columns = 1;
    layout.rows = 1;
    layout.probeImage = "world.png";
    layout.cellFactorX = clsMain::GetCurrentScaleWidth();
    layout.cellFactorY = clsMain::GetCurrentScaleHeight();
    layout.centreColumns = false;
    // Screens of a narrower shape than the design's 5:3 show the worlds lower, clear of the
    // title. The shape decides, not the pixels: a small phone lays out as a large one of its
    // shape does.
    const bool narrow = visible.width < kDesignSize.width - kShapeSlack;
    // Heights grow upwards, so the smaller share is the lower place: on a view 480 high, 0.385
    // gives 184.8 and 0.45 gives 216.
    const float restingShare = narrow ? 0.385f : 0.45f;
    layout.restingY = origin.y + restingShare * visible.height;
    layout.itemsTakeTouches = false;
    carousel_.IntializeData(layout);
    if (!AddBackButton("backWorldSelection.png") || !carousel_.AddArrows()) {
        return false;
    }
    AddTotalBadge();
    FitPagesBelow(title_);
    // Rebuilds the pages in the slots that fitting has settled, and gives the steps below page 0
    // to count from.
    carousel_.SetFirst();

    // Back from the last level of a world: open on the next world's page.
    if (clsMain::GetIsInGamePlay()) {
        const int world = clsMain::GetCurrentWorld();
        // World 1 takes one step to page 1, which is world 2, and world 2 takes two steps to page
        // 2; after world 3 the first page stays.
        if (world == 1) {
            carousel_.SetNext();
        } else if (world == 2) {
            carousel_.SetNext();
            carousel_.SetNext();
        }
        clsMain::SetIsInGamePlay(false);
        clsMain::SetBGMusic();
    }
    // Comes after the steps above, so that they turn pages without the scroll sound.
    carousel_.FinishBuilding();
    return true;
}

void WorldSelection::AddTotalBadge() {
    int total = 0;
    // The inert fourth page has no stars; 3 worlds of 120 make the 360.
    for (int world = 1; world <= kWorlds; ++world) {
        total += WorldStars(world);
    }
    AddStarBadge(clsMain::ToString(total) + "/360", 0.6f);
}

std::unique_ptr<engine::MenuItemImage> WorldSelection::GetItem(int index) {
    if (index < 0 || index >= kPages) {
        return nullptr;
    }
    const WorldButton& row = kWorldButtons[index];
    const bool inert = index == kPages - 1;
    // World 1's empty key skips the store, so it is open; for worlds 2 and 3 anything but "y"
    // counts as locked. The fourth page has an empty key too and is locked by its position.
    const bool locked =
        inert || (row.unlockKey[0] != '\0' && clsMain::GetData(row.unlockKey) != "y");

    auto onTap = [this](MenuItem* sender) { menuAuthorClick(sender); };
    auto button = row.still ? MakeStillButton(row.normal, onTap) : MakeButton(row.normal, onTap);
    if (!button) {
        return nullptr;
    }
    button->setTag(index);
    const engine::Size size = button->contentSize();
    const engine::Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    if (locked && !inert) {
        auto lock = engine::Sprite::create("worldLocked.png");
        lock->setPosition(centre);
        button->addChild(std::move(lock));
    }
    if (locked) {
        // This alone does not stop a tap, as the carousel does not look at it; the isLocked test
        // in menuAuthorClick does.
        button->setEnabled(false);
    }
    auto frame = engine::Sprite::create("world.png");
    frame->setPosition(centre);
    button->addChild(std::move(frame));

    if (!inert) {
        auto badge = engine::Sprite::create("worldStatus.png");
        const engine::Size b = badge->contentSize();
        auto label = engine::Label::create(clsMain::ToString(WorldStars(index + 1)) + "/120",
                                           clsMain::GetFontName(), clsMain::GetFontScaleValue(100));
        label->setPosition(0.6f * b.width, 0.45f * b.height);
        badge->addChild(std::move(label));
        badge->setPosition(size.width - 0.5f * b.width, -0.5f * b.height);
        button->addChild(std::move(badge));
    }
    // Written each time the page is built, so a world unlocked since then also answers taps.
    locked_[index] = locked;
    return button;
}

bool WorldSelection::isLocked(int index) const {
    // The range test comes first because it guards the array; a tag from outside the pages counts
    // as locked.
    return index < 0 || index >= kPages || locked_[index];
}

void WorldSelection::menuAuthorClick(MenuItem* sender) {
    const int index = sender->tag();
    if (index == PagedCarousel::kBackTag || isLocked(index)) {
        return;
    }
    sender->setSelected(true);
    clsMain::PlayButtonSound();
    clsMain::SetCurrentWorld(index + 1);
    FadeToScreen(ScreenName::DriveInSelection, kFade);
}

void WorldSelection::GoBack() {
    FadeToScreen(ScreenName::MainMenuScreen, kFade);
}
