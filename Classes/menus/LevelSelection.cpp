/*
 * Shows the levels of the current world and mode as carousel pages and starts the one picked. init
 * sets up the titles and carousel, then the buttons and arrows, and fits the pages into the space
 * they leave. GetItem turns a stored level record into a locked or playable button, tagged with
 * its index. menuAuthorClick reads that tag back and hands the level to the loading screen through
 * shared state, together with the watch choice.
 */
#include "menus/LevelSelection.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gameplay/LevelFace.h"
#include "gameplay/LoadingScreen.h"
#include "menus/DriveInSelection.h"
#include "menus/MenuParts.h"
#include "services/BestTimes.h"
#include "services/ScreenFit.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"
#include "shell/GameButton.h"
#include "shell/SceneHolding.h"

namespace {

constexpr float kFade = 1.f;
constexpr engine::Color3B kYellow{255, 255, 0};

// World 1 by day gives "world1day", the key form DriveInSelection uses for its star totals.
std::string ProgressKey() {
    return "world" + clsMain::ToString(clsMain::GetCurrentWorld()) + clsMain::GetCurrentDriveIn();
}

constexpr float kBestTimeFontValue = 95.f;
// The label's centre and box height, as shares of the button's height: on a button 100 high the
// centre is at 10 and the box 16 high, so the text keeps between 2 and 18.
constexpr float kBestTimeHeightShare = 0.1f;
constexpr float kBestTimeWidthShare = 0.7f;
constexpr float kBestTimeRowShare = 0.16f;

// The level's best time under its stars, once it has been parked.
void AddBestTime(engine::Node& button, int level) {
    const std::optional<int> best =
        BestTimes::Get(clsMain::GetCurrentWorld(), clsMain::GetCurrentDriveIn(), level);
    if (!best) {
        return;
    }
    const engine::Size size = button.contentSize();
    const int seconds = *best;
    // Both parts are padded to two digits: 75 seconds reads "01:15". Minutes are not carried into
    // hours, so 3600 seconds reads "60:00".
    const std::string text = (seconds / 60 < 10 ? "0" : "") + clsMain::ToString(seconds / 60) +
                             ":" + (seconds % 60 < 10 ? "0" : "") + clsMain::ToString(seconds % 60);
    auto label = engine::Label::create(text, clsMain::GetFontName(),
                                       clsMain::GetFontScaleValue(kBestTimeFontValue));
    // Under the arc of stars, inside the button's lower edge.
    label->setPosition(size.width * 0.5f, size.height * kBestTimeHeightShare);
    FitLabel(*label, {size.width * kBestTimeWidthShare, size.height * kBestTimeRowShare});
    button.addChild(std::move(label));
}

}  // namespace

std::unique_ptr<engine::Scene> LevelSelection::scene() {
    return SceneHolding<LevelSelection>();
}

// The factory captures this object's address, so the screen must stay where it is while the
// carousel holds it.
LevelSelection::LevelSelection() : CarouselScreen([this](int index) { return GetItem(index); }) {}

bool LevelSelection::init() {
    scheduleUpdate([this](float dt) { updateGame(dt); });
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    carousel_.SetBackHandler([this] { GoBack(); });
    // Controls reads this flag to decide whether back hides it over a level or fades to the main
    // menu, so it is cleared on leaving play.
    clsMain::SetIsInGamePlay(false);

    AddTitles();
    carousel_.AddPageIndicator();
    CarouselLayout layout;
    layout.itemCount = kLevels;
    layout.columns = 5;
    layout.rows = 2;
    layout.probeImage = "levelObject.png";
    // A finger's gap between neighbouring levels, a tenth of a cell where that is more; the
    // carousel cuts its cells to whole units, so the gap asks one unit more.
    const engine::Size cell = engine::Sprite::create(layout.probeImage)->contentSize();
    // Turns the finger gap from screen units into image units. At scale 1 a gap of 20 gives 21: a
    // cell 100 wide gets factor 1.21, while one 300 wide would get 1.07 and is raised to 1.1.
    const float gapShare = FingerGap() / clsMain::GetPictureScale() + 1.f;
    layout.cellFactorX = cell.width > 0.f ? std::max(1.1f, 1.f + gapShare / cell.width) : 1.1f;
    layout.cellFactorY = cell.height > 0.f ? std::max(1.1f, 1.f + gapShare / cell.height) : 1.1f;
    layout.centreColumns = true;
    layout.restingY = clsMain::GetOrigin().y + 0.55f * clsMain::GetVisibleSize().height;
    layout.itemsTakeTouches = true;
    carousel_.IntializeData(layout);
    // The back button comes first because AddWatchButton measures it and fails without it.
    if (!AddBackButton("backLevelSelection.png") || !carousel_.AddArrows() || !AddWatchButton()) {
        return false;
    }
    AddStarBadge(clsMain::ToString(clsMain::GetStarCount(ProgressKey())) + "/60", 0.55f);
    // When the watch button stands above the back button, it is the one the pages must clear;
    // nullptr falls back to the back button.
    FitPagesBelow(title_, watchAboveBack_ ? watchItem : nullptr);
    carousel_.SetFirst();
    carousel_.FinishBuilding();
    return true;
}

void LevelSelection::AddTitles() {
    const engine::Vec2 origin = clsMain::GetOrigin();
    const engine::Size visible = clsMain::GetVisibleSize();
    const float u = clsMain::GetPictureScale();

    AddBackdrop(*this, "backgroundLevelScreen.png", 0);
    if (engine::Sprite* title = AddStillImage(*this, "levelText.png", 260, 84, 0)) {
        const engine::Vec2 leftTop = VisibleRect::leftTop();
        title->setPosition(leftTop.x + 0.5f * visible.width, leftTop.y - 0.15f * visible.height);
        title_ = title;
    }

    auto world =
        engine::Label::create("WORLD: " + clsMain::ToString(clsMain::GetCurrentWorld()),
                              clsMain::GetFontName(), clsMain::GetFontScaleValue(150), kYellow);
    world->setScale(u);
    const engine::Vec2 worldAt{origin.x + 0.6f * world->contentSize().width * u,
                               origin.y + visible.height - 0.6f * world->contentSize().height * u};
    world->setPosition(worldAt);
    addChild(std::move(world), 1);

    auto mode =
        engine::Label::create(clsMain::GetCurrentDriveIn() == "night" ? "NIGHT" : "DAY",
                              clsMain::GetFontName(), clsMain::GetFontScaleValue(150), kYellow);
    mode->setScale(u);
    // Shares the world label's centre line and sits one label height lower.
    mode->setPosition(worldAt.x, worldAt.y - mode->contentSize().height * u);
    addChild(std::move(mode), 1);
}

std::unique_ptr<engine::MenuItemImage> LevelSelection::GetItem(int index) {
    const int level = index + 1;
    auto button =
        MakeButton("levelObject.png", [this](MenuItem* sender) { menuAuthorClick(sender); });
    if (!button) {
        return nullptr;
    }
    // The tag keeps the zero-based index, while stored records and labels use level numbers from
    // 1; menuAuthorClick adds the 1 again.
    button->setTag(index);

    const std::vector<std::string> record =
        clsMain::GetLevelDataArray(ProgressKey(), clsMain::ToString(level));
    // Field 0 holds the lock state and field 2 the star count. A level with no record counts as
    // locked, and a record too short to hold stars counts as zero.
    bool locked = record.empty() || record[0] == "locked";
    std::string starText = "0";
    if (!locked && record.size() > 2) {
        starText = record[2];
    }
    // The very first level can always be played, whatever is stored.
    if (clsMain::GetCurrentWorld() == 1 && level == 1) {
        // The mode is not checked, so this opens level 1 of world 1 by day and by night.
        locked = false;
    }
    const int stars = clsMain::ToInt(starText);

    const engine::Size size = button->contentSize();
    if (locked) {
        for (const char* image : {"lockShadow.png", "lock.png"}) {
            auto sprite = engine::Sprite::create(image);
            sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
            button->addChild(std::move(sprite));
        }
        // A locked level ends here, disabled and without number, stars or best time.
        button->setEnabled(false);
        return button;
    }

    auto number = engine::Label::create(clsMain::ToString(level), clsMain::GetFontName(),
                                        clsMain::GetFontScaleValue(150));
    number->setPosition(size.width * 0.5f, size.height * 0.6f);
    button->addChild(std::move(number));

    // An arc of three, the middle star lowest.
    const engine::Vec2 starAt[3] = {{0.27f, 0.37f}, {0.5f, 0.25f}, {0.73f, 0.37f}};
    // A count outside 1 to 3 leaves the three stars black; a count of 2 lights the first two.
    const bool validStars = stars >= 1 && stars <= 3;
    for (int i = 1; i <= 3; ++i) {
        const bool lit = validStars && stars >= i;
        auto star = engine::Sprite::create(lit ? "starYellow.png" : "starBlack.png");
        star->setPosition(starAt[i - 1].x * size.width, starAt[i - 1].y * size.height);
        button->addChild(std::move(star), 0);
    }
    AddBestTime(*button, level);
    return button;
}

bool LevelSelection::AddWatchButton() {
    watchItem = AddWordedButton(
        *this, "WATCH: OFF", [this](MenuItem* sender) { watchSelected(sender); }, 1);
    if (watchItem == nullptr || back_ == nullptr) {
        return false;
    }
    // In the bottom-right corner, as tall as the back button and at least a finger's height:
    // on the back button's row where it fits beside it, else right above it.
    const engine::Rect back = WorldRect(*back_);
    const engine::Size size = watchItem->contentSize();
    // With a back button 40 high, a finger height of 44 and an unscaled button 22 high, the scale
    // becomes 2. A button without height keeps scale 1, which avoids dividing by zero.
    const float u =
        size.height > 0.f ? std::max(back.size.height, FingerHeight()) / size.height : 1.f;
    watchItem->setScale(u);
    const engine::Rect room = VisibleRoom(FingerGap());
    const float x = room.maxX() - size.width * u * 0.5f;
    // Compares the button's left edge, when pushed to the right margin, with the back button's
    // right edge plus a finger's gap. init reads the result to choose the lower limit of the
    // pages.
    watchAboveBack_ = x - size.width * u * 0.5f < back.maxX() + FingerGap();
    const float y = watchAboveBack_ ? back.maxY() + FingerGap() + size.height * u * 0.5f
                                    : back.minY() + back.size.height * 0.5f;
    watchItem->setPosition(x, y);
    return true;
}

void LevelSelection::watchSelected(MenuItem*) {
    clsMain::PlayButtonSound();
    watching_ = !watching_;
    // The new state is just shown here; it takes effect when a level is picked.
    SetButtonText(*watchItem, watching_ ? "WATCH: ON" : "WATCH: OFF");
}

void LevelSelection::menuAuthorClick(MenuItem* sender) {
    clsMain::PlayButtonSound();
    const int index = sender->tag();
    if (index == PagedCarousel::kBackTag) {
        return;
    }
    // LoadingScreen::scene() takes no arguments, so the watch choice, level and load key are set
    // before the scene is replaced.
    LevelFace::RequestWatch(watching_);
    clsMain::SetCurrentLevel(index + 1);
    clsMain::SetLoadKey("GamePlay");
    engine::Director::instance().replaceScene(LoadingScreen::scene());
}

// Reached from the back key and from the handler given to the carousel in init. It builds a new
// mode screen, which reads its star counts afresh.
void LevelSelection::GoBack() {
    engine::Director::instance().replaceSceneWithFade(DriveInSelection::scene(), kFade);
}
