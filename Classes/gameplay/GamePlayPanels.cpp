// The five panels that wait hidden above the map, and the screen of a level that cannot run.
#include <memory>
#include <vector>

#include "bridge/PromoPanel.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "services/DesignSize.h"
#include "services/GameButton.h"
#include "services/ScreenFit.h"
#include "services/ScreenName.h"
#include "services/ScreenShade.h"
#include "services/clsMain.h"

namespace {

// Builds the hidden panels of a level and the screen shown in its place when the level cannot be
// loaded. BuildScreen calls these builders, and a failed one makes it fail too. Each picture owns
// the buttons and labels put on it, while the scene keeps plain pointers for showing, hiding and
// filling them later. Those pointers are filled anew whenever the screen is built again, so
// nothing may hold them across a refit. Touches lead to the scene's own handlers, several of which
// serve more than one panel.
constexpr engine::Color4B kResultDim{0, 0, 0, 110};

void ScaleToScreen(engine::Node& node) {
    node.setScale(clsMain::GetPictureScale());
}

// Looks the record up by world and time of day, then by level: world 2, "night", level 5 reads
// entry "5" under "world2night". The best score is the second field; a record that is too short,
// or has that field empty, gives "0".
std::string BestScoreText() {
    const std::string key =
        "world" + clsMain::ToString(clsMain::GetCurrentWorld()) + clsMain::GetCurrentDriveIn();
    const std::vector<std::string> record =
        clsMain::GetLevelDataArray(key, clsMain::ToString(clsMain::GetCurrentLevel()));
    if (record.size() < 2 || record[1].empty()) {
        return "0";
    }
    return record[1];
}

}  // namespace

// Returns the layer unattached, and null as soon as one button cannot be made. BuildScreen places
// it, hides it and hands it to the scene, so the four music and sound pointers set here point into
// a layer that the scene does not own yet.
std::unique_ptr<engine::Node> GamePlay::BuildPauseLayer() {
    const float u = clsMain::GetPictureScale();
    auto layer = std::make_unique<engine::Node>();
    layer->setContentSize(kDesignSize);
    // The picture and the column stand around the layer's origin, not inside its content size;
    // BuildScreen puts that origin at the visible middle.
    layer->setAnchorPoint({0.f, 0.f});

    auto picture = engine::Sprite::create("pauseBG.png");
    picture->setPosition(0.f, 0.f);
    engine::Sprite* background = layer->addChild(std::move(picture));

    // One line of the column. A null stored means that no field keeps the button. A row with an
    // offImage is a switch and must also give offStored, which is written without a check.
    struct Row {
        const char* image;
        MenuItem::Callback callback;
        MenuItem** stored;
        const char* offImage;
        MenuItem::Callback offCallback;
        MenuItem** offStored;
    };
    const Row rows[] = {
        {"resumeInPause.png", [this](MenuItem* i) { ResumePauseTouch(i); }, nullptr, nullptr,
         nullptr, nullptr},
        {"retryInPause.png", [this](MenuItem* i) { RetryPauseTouch(i); }, nullptr, nullptr, nullptr,
         nullptr},
        {"music_on_pause.png", [this](MenuItem* i) { musicONSelected(i); }, &musicOnItem,
         "music_off_pause.png", [this](MenuItem* i) { musicOFFSelected(i); }, &musicOffItem},
        {"fx_on_pause.png", [this](MenuItem* i) { fxONSelected(i); }, &fxOnItem, "fx_off_pause.png",
         [this](MenuItem* i) { fxOFFSelected(i); }, &fxOffItem},
        {"exitInPause.png", [this](MenuItem* i) { MenuPauseTouch(i); }, nullptr, nullptr, nullptr,
         nullptr},
        {"rate_pause.png", [this](MenuItem* i) { RateUs(i); }, nullptr, nullptr, nullptr, nullptr},
    };
    // Each button stands below the one above by that one's height.
    float y = kDesignSize.height * 0.27f;
    std::vector<engine::Node*> column;
    Twins twins;
    for (const Row& row : rows) {
        MenuItem* item = AddButton(*layer, row.image, row.callback);
        if (!item) {
            return nullptr;
        }
        ScaleToScreen(*item);
        item->setPosition(0.f, y);
        if (row.stored) {
            *row.stored = item;
        }
        if (row.offImage) {
            MenuItem* off = AddButton(*layer, row.offImage, row.offCallback);
            if (!off) {
                return nullptr;
            }
            *row.offStored = off;
            // The second button gets no scale or position of its own here; the pairing is what
            // lets SpreadForFingers set it with the first.
            twins.emplace_back(item, off);
        }
        column.push_back(item);
        // The step uses the drawn height: an image 100 high at scale 0.5 moves the next row down
        // by 55.
        y -= item->contentSize().height * 1.1f * u;
    }
    // Each row a finger's height and gap; the switch's other state takes its twin's place, and
    // the background frames the column.
    SpreadForFingers(column, twins);
    // The first and last rows bound the column only because the rows run from top to bottom. Only
    // the height is used, so it does not matter that the layer has no place on the screen yet.
    const engine::Rect rowsRect = UnionOf(WorldRect(*column.front()), WorldRect(*column.back()));
    const engine::Size frame = background->contentSize();
    if (frame.height > 0.f) {
        background->setScale((rowsRect.size.height + 2.f * FingerGap()) / frame.height);
    }
    // Read after the rescaling above, as the high score box is set against the background's final
    // edge.
    const float backgroundWidth = frame.width * background->scaleX();
    const float lastY = column.back()->position().y;
    // The button on show is the one that changes the state: with music on, the "off" picture is
    // visible and the "on" one hidden. They share one place, so exactly one of each pair may be
    // visible.
    musicOffItem->setVisible(clsMain::IsMusicOn());
    musicOnItem->setVisible(!clsMain::IsMusicOn());
    fxOffItem->setVisible(clsMain::IsSoundOn());
    fxOnItem->setVisible(!clsMain::IsSoundOn());

    auto box = engine::Sprite::create("highScoreBGInPause.png");
    ScaleToScreen(*box);
    const engine::Size b = box->contentSize();
    // Sets the box's left edge on the background's right edge. With a background 400 wide and a
    // box of 200 at scale 0.5, the centre lies at 200 + 50 = 250.
    box->setPosition(backgroundWidth * 0.5f + b.width * u * 0.5f, lastY);
    auto title =
        engine::Label::create("HIGHSCORE", clsMain::GetFontName(), clsMain::GetFontScaleValue(125));
    title->setPosition(b.width * 0.5f, b.height * 0.6f);
    box->addChild(std::move(title));
    auto best = engine::Label::create(BestScoreText(), clsMain::GetFontName(),
                                      clsMain::GetFontScaleValue(125));
    best->setPosition(b.width * 0.5f, b.height * 0.35f);
    box->addChild(std::move(best));
    layer->addChild(std::move(box));
    return layer;
}

// Places the buttons in the panel's own unscaled units, as they inherit its scale. If a button is
// missing, the panel is dropped before it is attached and levelFailedPanel is left as it was.
bool GamePlay::BuildLevelFailedPanel() {
    auto panel = engine::Sprite::create("levelFailed.png");
    ScaleToScreen(*panel);
    panel->setPosition(visibleOrigin.x + visibleSize.width * 0.5f,
                       visibleOrigin.y + visibleSize.height * 0.5f);
    panel->setVisible(false);
    const engine::Size p = panel->contentSize();
    MenuItem* menu =
        AddButton(*panel, "menuInLevelFailed.png", [this](MenuItem* i) { MenuPauseTouch(i); });
    MenuItem* retry =
        AddButton(*panel, "retryInLevelFailed.png", [this](MenuItem* i) { RetryPauseTouch(i); });
    if (!menu || !retry) {
        return false;
    }
    menu->setPosition(p.width * 0.25f, menu->contentSize().height * 0.75f);
    retry->setPosition(p.width * 0.75f, retry->contentSize().height * 0.75f);
    levelFailedPanel = addChild(std::move(panel));
    return true;
}

bool GamePlay::BuildRateUsPanel() {
    auto panel = engine::Sprite::create("rateusBG.png");
    ScaleToScreen(*panel);
    panel->setPosition(visibleOrigin.x + visibleSize.width * 0.5f,
                       visibleOrigin.y + visibleSize.height * 0.5f);
    panel->setVisible(false);
    const engine::Size p = panel->contentSize();
    MenuItem* rate = AddButton(*panel, "rate_pause.png", [this](MenuItem* i) { RateUs(i); });
    MenuItem* never =
        AddButton(*panel, "dontAskBtn.png", [this](MenuItem* i) { RateUsNeverAsk(i); });
    MenuItem* notNow = AddButton(*panel, "notNowBtn.png", [this](MenuItem* i) { RateUsNotNow(i); });
    if (!rate || !never || !notNow) {
        return false;
    }
    rate->setPosition(p.width * 0.5f, p.height * 0.5f);
    // Each button's centre drops by 1.1 of its own height. On a panel 400 high with buttons of 60,
    // the centres are 200, 134 and 68 before SpreadForFingers adjusts them.
    const float neverY = p.height * 0.5f - never->contentSize().height * 1.1f;
    never->setPosition(p.width * 0.5f, neverY);
    notNow->setPosition(p.width * 0.5f, neverY - notNow->contentSize().height * 1.1f);
    SpreadForFingers({rate, never, notNow});
    rateUsPanel = addChild(std::move(panel));
    return true;
}

// The shadow is the root, and the board with all its content hangs below it, so showing or hiding
// levelCompletePanel covers everything at once. The board takes its scale from the shadow and must
// not be scaled again.
bool GamePlay::BuildLevelCompletePanel() {
    auto shadow = engine::Sprite::create("levelComplete_shadow.png");
    ScaleToScreen(*shadow);
    shadow->setPosition(visibleOrigin.x + visibleSize.width * 0.5f,
                        visibleOrigin.y + visibleSize.height * 0.55f);
    shadow->setVisible(false);
    const engine::Size p = shadow->contentSize();
    // The whole visible screen dims under the result, at every shape, so that the board and
    // its buttons stand out; the board's own shadow only softens its edge.
    shadow->addChild(ScreenShade::create(kResultDim), -1);

    auto board = engine::Sprite::create("levelComplete_BG.png");
    board->setPosition(p.width * 0.5f, p.height * 0.46f);
    const engine::Size b = board->contentSize();

    MenuItem* next =
        AddButton(*board, "levelComplete_next.png", [this](MenuItem* i) { NextLevel(i); });
    MenuItem* retry =
        AddButton(*board, "levelComplete_retry.png", [this](MenuItem* i) { RetryPauseTouch(i); });
    MenuItem* menu =
        AddButton(*board, "levelComplete_menu.png", [this](MenuItem* i) { MenuPauseTouch(i); });
    if (!next || !retry || !menu) {
        return false;
    }
    // The running height climbs from the bottom: with three buttons 100 high, next stands at 175,
    // retry at 295 and menu at 420.
    float y = next->contentSize().height * 1.75f;
    next->setPosition(b.width * 0.8f, y);
    y += retry->contentSize().height * 1.2f;
    retry->setPosition(b.width * 0.8f, y);
    y += menu->contentSize().height * 1.25f;
    menu->setPosition(b.width * 0.8f, y);

    engine::Label** labels[4] = {&scoreLabel1, &scoreLabel2, &scoreLabel3, &scoreTotalLabel};
    const char* placeholders[4] = {"0", "1", "2", "3"};
    // Rows stand at 0.67, 0.5245, 0.379 and 0.2335 of the board's height, the total last.
    // RunResultSequence blanks the placeholders before it shows the panel.
    for (int i = 0; i < 4; ++i) {
        auto label = engine::Label::create(placeholders[i], clsMain::GetFontName(),
                                           clsMain::GetFontScaleValue(175));
        label->setPosition(b.width * 0.53f, b.height * 0.67f - b.height * 0.1455f * i);
        *labels[i] = board->addChild(std::move(label));
    }

    engine::Sprite** lit[3] = {&starSprite1, &starSprite2, &starSprite3};
    engine::Sprite** dim[3] = {&dimStarSprite1, &dimStarSprite2, &dimStarSprite3};
    float x = b.width * 0.73f;
    for (int i = 0; i < 3; ++i) {
        // A lit and a dim star share each place and both start hidden; RunResultSequence later
        // reveals one of the two, depending on the star count.
        auto star = engine::Sprite::create("levelComplete_star.png");
        auto dimStar = engine::Sprite::create("levelComplete_star_dim.png");
        star->setPosition(x, b.height * 0.67f);
        dimStar->setPosition(x, b.height * 0.67f);
        star->setVisible(false);
        dimStar->setVisible(false);
        x += star->contentSize().width;
        *lit[i] = board->addChild(std::move(star));
        *dim[i] = board->addChild(std::move(dimStar));
    }

    // Has to come before the board is moved into the shadow, since the local pointer is empty
    // after that.
    BuildStarLossLabel(*board);
    shadow->addChild(std::move(board));
    levelCompletePanel = addChild(std::move(shadow));
    return true;
}

bool GamePlay::BuildPromoPanel() {
    promoPanel = PromoPanel::Add(
        *this, 5, [this](MenuItem* i) { CloseAd(i); }, [this](MenuItem* i) { MoreFromZorvu(i); },
        [this](MenuItem* i) { Ad1Click(i); });
    return promoPanel != nullptr;
}

// Stands in for all the other panels when LoadLevel fails; the path and the loader's message go to
// the log, while the player reads only a plain sentence and gets one button.
bool GamePlay::BuildLoadFailedPanel() {
    engine::log(engine::LogLevel::Error, "LEVEL",
                "cannot open " +
                    LevelFilePath(clsMain::GetCurrentWorld(), clsMain::GetCurrentLevel()) + ": " +
                    levelLoadError);
    const float cx = visibleOrigin.x + visibleSize.width * 0.5f;
    const float cy = visibleOrigin.y + visibleSize.height * 0.5f;
    auto message = engine::Label::create("This level could not be loaded.", clsMain::GetFontName(),
                                         clsMain::GetFontScaleValue(150));
    ScaleToScreen(*message);
    message->setPosition(cx, cy + visibleSize.height * 0.1f);
    addChild(std::move(message));

    MenuItem* back = AddButton(
        *this, "levelComplete_menu.png", [this](MenuItem* i) { LoadFailedBackTouch(i); }, 1);
    if (!back) {
        return false;
    }
    ScaleToScreen(*back);
    back->setPosition(cx, cy - visibleSize.height * 0.1f);
    return true;
}

// Leaves the level for the level selection. BuildScreen had stopped the music, so it is set again
// here, after both flags say that no game is running.
void GamePlay::LoadFailedBackTouch(MenuItem*) {
    clsMain::PlayButtonSound();
    clsMain::SetIsStartedGame(false);
    clsMain::SetIsInGamePlay(false);
    clsMain::SetBGMusic();
    FadeToScreen(ScreenName::LevelSelection, 1.0f);
}
