// The level scene's construction: state reset, level, HUD, controls, hints, banner, panels.
#include <memory>

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "gameplay/GamePlay.h"
#include "level/LevelObject.h"
#include "services/GameButton.h"
#include "services/Handedness.h"
#include "services/SceneHolding.h"
#include "services/ScreenFit.h"
#include "services/VisibleRect.h"
#include "services/clsMain.h"

namespace {

// Builds the level scene and starts its state. init resets the fields, schedules the updates and
// calls BuildScreen, which loads the level and then makes HUD, controls, hints, banner and panels
// in an order where later steps read what earlier ones placed. Refit calls BuildScreen again on a
// running level, so whatever must survive a change of frame is set in init or ResetState, and only
// things tied to the screen's shape belong in the builders. The pointer below names the scene that
// is on stage.
GamePlay* s_current = nullptr;
// The clock and its three-star time share the timer box with its rounded ends.
constexpr float kClockWidthShare = 0.86f;

void ScaleToScreen(engine::Node& node) {
    node.setScale(clsMain::GetPictureScale());
}

// The hint sprites breathe for as long as they exist.
void Pulse(engine::Node& node) {
    auto grow = engine::ScaleBy::create(0.9f, 1.1f, 1.1f);
    // The reverse has to be made before grow is moved into the list. Both steps scale relative to
    // the node's own size, so a hint already scaled to the screen swells by a tenth and returns,
    // 1.8 seconds a round.
    auto shrink = grow->reverse();
    std::vector<std::unique_ptr<engine::FiniteTimeAction>> steps;
    steps.push_back(std::move(grow));
    steps.push_back(std::move(shrink));
    node.runAction(engine::RepeatForever::create(engine::Sequence::create(std::move(steps))));
}

}  // namespace

std::unique_ptr<engine::Scene> GamePlay::scene() {
    return SceneHolding<GamePlay>();
}

GamePlay* GamePlay::Current() {
    return s_current;
}

GamePlay::GamePlay() = default;

// Covers a scene destroyed while it is still the current one. The comparison keeps an older scene
// from clearing the pointer of a newer one.
GamePlay::~GamePlay() {
    if (s_current == this) {
        s_current = nullptr;
    }
}

void GamePlay::onEnter() {
    s_current = this;
}

void GamePlay::onExit() {
    // If another level scene has entered in the meantime, the pointer is already its own and must
    // stay.
    if (s_current == this) {
        s_current = nullptr;
    }
}

engine::Vec2 GamePlay::PedalPosition() const {
    return pedal ? pedal->position() : engine::Vec2{};
}

engine::Vec2 GamePlay::SteeringWheelPosition() const {
    return steeringWheel ? steeringWheel->position() : engine::Vec2{};
}

// Called from init only. Refit does without it, so the clock, the crash count and the steering
// angle last through a change of frame.
void GamePlay::ResetState() {
    resultBadgeReady = controlsHelpCreated = steerHelpActive = scoreCountSkip = false;
    scoreCountDone = onParkingLot = levelFailed = pedalParkHelpActive = false;
    levelCompleted = crashing = engineStarted = steerHeld = pedalHeld = false;
    starRevealTimer = levelTime = steerAngle = prevFrameDelta = frameDeltaChange = 0.f;
    crashCount = 0;
    parkIndex = 0;
    starRevealInterval = 0.25f;
    // Stands for no finger on the wheel; Refit writes the same value when it lets go of a steering
    // touch.
    steerTouchAngle = -1000.f;
    steerTweenFactor = 0.18f;
    speedTweenFactor = 0.2f;
    maxSteerAngle = 540.f;
    historyCarPos.clear();
    historyCarAngle.clear();
    historyMapX.clear();
    historyMapY.clear();
}

bool GamePlay::init() {
    ResetState();
    watchingDrive = TakeWatchRequest();
    clsMain::SetIsInGamePlay(true);
    // Both timers are set up before the screen is built, so that BuildScreen can cancel them with
    // unscheduleAll when the level does not load.
    scheduleUpdate([this](float dt) { updateGame(dt); });
    schedule(
        "step3", [this](float dt) { step3(dt); }, 1.0f);
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    // The level's objects are placed with the map at rest, so the offset left by an earlier level
    // has to go before BuildScreen. Refit does the same.
    clsMain::SetMapX(0.f);
    clsMain::SetMapY(0.f);
    isPlaying = true;
    crashing = false;

    if (!BuildScreen()) {
        return false;
    }
    // An unreadable level still counts as a successful init: the scene stays up with its message
    // and way back, and the rest of the setup is skipped.
    if (levelLoadFailed) {
        return true;
    }
    clsMain::SetBGMusic();
    // Zeroed here and not in BuildScreen, so that a refit during the count keeps what was reached.
    // RunResultSequence also takes a zero score1 as its sign to load the scores.
    score1 = score2 = score3 = scoreTotal = 0;
    shownScore1 = shownScore2 = shownScore3 = shownScoreTotal = 0;
    AimOpeningView();
    if (watchingDrive) {
        BeginWatch();
    } else {
        OfferPanelForLevel();
    }
    return true;
}

// Returns false when a part could not be made, but true for a level that failed to load if its
// message screen stands. Callers therefore have to look at levelLoadFailed as well.
bool GamePlay::BuildScreen() {
    ++screenBuilds;
    // Read afresh on each build, since every builder below places its nodes by these two and the
    // frame may have changed.
    visibleOrigin = VisibleRect::leftBottom();
    visibleSize = VisibleRect::getVisibleRect().size;
    if (!LoadLevel()) {
        // Nothing of the level runs; the player only gets the way back, in silence.
        clsMain::StopBGMusic();
        isPlaying = false;
        unscheduleAll();
        setTouchEnabled(false);
        setBackKeyEnabled(false);
        return BuildLoadFailedPanel();
    }

    if (!BuildHud()) {
        return false;
    }
    // Comes before the hints, which read the wheel's place and whether the controls are swapped.
    BuildControls();
    std::unique_ptr<engine::Node> pause = BuildPauseLayer();
    if (!pause) {
        return false;
    }
    BuildHints();
    BuildLotMarker();
    BuildCues();
    BuildCrashBanner();
    if (!BuildLevelFailedPanel() || !BuildRateUsPanel() || !BuildLevelCompletePanel()) {
        return false;
    }
    pause->setPosition(visibleOrigin.x + visibleSize.width * 0.5f,
                       visibleOrigin.y + visibleSize.height * 0.5f);
    pause->setVisible(false);
    pauseLayer = addChild(std::move(pause));
    if (!BuildPromoPanel()) {
        return false;
    }
    FitToScreen();
    return true;
}

// Fills the HUD's pointers and hangs its parts along the top edge. Boxes and buttons carry the
// picture scale; whatever stands on them is placed in their unscaled units.
bool GamePlay::BuildHud() {
    const float u = clsMain::GetPictureScale();
    const engine::Vec2 o = visibleOrigin;
    const engine::Size v = visibleSize;

    auto statusBar = engine::Sprite::create("levelStatusBG.png");
    ScaleToScreen(*statusBar);
    engine::Size s = statusBar->contentSize();
    // Half the drawn size in from the corner: a bar of 200 by 100 at scale 0.5 has its centre 50
    // to the right of the top-left corner and 25 below it.
    statusBar->setPosition(o.x + s.width / 2 * u, o.y + v.height - s.height / 2 * u);
    hudBar = addChild(std::move(statusBar));

    helpButton = AddButton(
        *this, "leverStatus_helpBG.png", [this](MenuItem* item) { HelpTouch(item); }, 1);
    if (!helpButton) {
        return false;
    }
    ScaleToScreen(*helpButton);
    s = helpButton->contentSize();
    helpButton->setPosition(o.x + s.width / 2 * u, o.y + v.height - s.height / 2 * u);
    auto helpIcon = engine::Sprite::create("levelStatusHelp.png");
    helpIcon->setPosition(s.width / 2, s.height / 2);
    helpButton->addChild(std::move(helpIcon));

    pauseButton = AddButton(
        *this, "leverStatus_helpBG.png", [this](MenuItem* item) { PauseTouch(item); }, 1);
    if (!pauseButton) {
        return false;
    }
    ScaleToScreen(*pauseButton);
    s = pauseButton->contentSize();
    pauseButton->setPosition(o.x + v.width - s.width / 2 * u, o.y + v.height - s.height / 2 * u);
    auto pauseIcon = engine::Sprite::create("levelStatusPause.png");
    pauseIcon->setPosition(s.width / 2, s.height / 2);
    pauseButton->addChild(std::move(pauseIcon));

    // Crash counter: three car icons, hidden one by one as crashes happen.
    auto counter = engine::Sprite::create("levelDataCarBG.png");
    ScaleToScreen(*counter);
    s = counter->contentSize();
    counter->setPosition(o.x + v.width * 0.5f, o.y + v.height - s.height * 0.6f * u);
    // The order matches the icons below, with the middle first: on a counter 300 wide the places
    // are 150, 60 and 240.
    const float slots[3] = {s.width * 0.5f, s.width * 0.2f, s.width - s.width * 0.2f};
    engine::Sprite** icons[3] = {&lifeCarMiddle, &lifeCarLeft, &lifeCarRight};
    for (int i = 0; i < 3; ++i) {
        auto base = engine::Sprite::create("levelDataCarBase.png");
        base->setPosition(slots[i], s.height * 0.52f);
        // The car is a child of its base, so hiding a lost life leaves the empty base in view.
        auto car = engine::Sprite::create("levelDataCar.png");
        const engine::Size b = base->contentSize();
        car->setPosition(b.width * 0.5f, b.height * 0.45f);
        *icons[i] = base->addChild(std::move(car));
        counter->addChild(std::move(base));
    }
    addChild(std::move(counter));

    const bool night = clsMain::GetCurrentDriveIn() == "night";
    // World 2, level 5 at night reads "2 : 5 : N"; anything other than "night" is shown as D.
    const std::string levelText = clsMain::ToString(clsMain::GetCurrentWorld()) + " : " +
                                  clsMain::ToString(clsMain::GetCurrentLevel()) +
                                  (night ? " : N" : " : D");
    auto levelBox = engine::Sprite::create("levelDataLevelBG.png");
    ScaleToScreen(*levelBox);
    s = levelBox->contentSize();
    levelBox->setPosition(o.x + v.width * 0.22f, o.y + v.height - s.height * 0.6f * u);
    auto label =
        engine::Label::create(levelText, clsMain::GetFontName(), clsMain::GetFontScaleValue(150));
    label->setPosition(s.width / 2, s.height / 2);
    levelLabel = levelBox->addChild(std::move(label));
    addChild(std::move(levelBox));

    auto timeBox = engine::Sprite::create("levelDataLevelBG.png");
    ScaleToScreen(*timeBox);
    s = timeBox->contentSize();
    timeBox->setPosition(o.x + v.width * 0.785f, o.y + v.height - s.height * 0.6f * u);
    // Kept in a field beside its use here, as the clock text always pairs the running time with
    // it.
    threeStarSeconds = ThreeStarSeconds(clsMain::GetCurrentWorld(), clsMain::GetCurrentLevel(),
                                        clsMain::GetCurrentDriveIn());
    auto clock = engine::Label::create(ClockText(0, threeStarSeconds), clsMain::GetFontName(),
                                       clsMain::GetFontScaleValue(150));
    clock->setPosition(s.width / 2, s.height / 2);
    FitLabel(*clock, {s.width * kClockWidthShare, s.height});
    timeLabel = timeBox->addChild(std::move(clock));
    addChild(std::move(timeBox));
    return true;
}

void GamePlay::BuildControls() {
    // The pedal's travel is the height factor's worth of its image, which the car's speed
    // divides out again, and the wheel turns by the angle of the finger: their sizes stay as
    // they were, each in its image's proportions, so a drive goes the same on every screen.
    const float pedalScale = clsMain::GetCurrentScaleHeight();
    const float wheelScale = clsMain::GetCurrentScaleWidth();
    const engine::Vec2 o = visibleOrigin;
    const engine::Size v = visibleSize;

    auto base = engine::Sprite::create("accBase.png");
    base->setScale(pedalScale);
    const engine::Size b = base->contentSize();
    // The centre lies a full drawn width from the edge, which leaves half a width free beside the
    // base; its lower edge stands a tenth of the visible height up.
    const engine::Vec2 at{o.x + b.width * pedalScale,
                          o.y + v.height * 0.1f + b.height / 2 * pedalScale};
    base->setPosition(at);
    pedalBase = addChild(std::move(base));
    auto knob = engine::Sprite::create("accObject.png");
    knob->setScale(pedalScale);
    knob->setPosition(at);
    pedal = addChild(std::move(knob));

    // A base 200 high at scale 1 lets the knob move 50 either way from rest.
    pedalHalfTravel = b.height * 0.25f * pedalScale;
    pedalRestPos = pedal->position();
    // The scale's ends stay exact: cut to whole design units they would make the pedal's full
    // push, and so the car's speed, differ by up to half a percent between screens.
    pedalTopY = pedal->position().y + b.height / 2 * 1.5f;
    pedalBottomY = pedal->position().y - b.height / 2 * 1.5f;
    // The ends lie equally far above and below the rest position, so this comes to one half: with
    // a base of 200 they are 150 away on each side, and 150 / 300 = 0.5.
    pedalRestFraction = (pedal->position().y - pedalBottomY) / (pedalTopY - pedalBottomY);

    auto wheel = engine::Sprite::create("steerObject.png");
    wheel->setScale(wheelScale);
    const engine::Size w = wheel->contentSize();
    wheel->setPosition(o.x + v.width - w.width * 0.55f * wheelScale,
                       o.y + w.height * 0.55f * wheelScale);
    // The picture's resting angle. Steering is added on top of it, so steerRestRotation and not
    // zero means straight ahead.
    wheel->setRotation(270.f);
    steeringWheel = addChild(std::move(wheel));
    steerRestRotation = steeringWheel->rotation();
    controlsSwapped = Handedness::IsLeftHanded();
    if (controlsSwapped) {
        // The same places mirrored about the visible middle: the wheel left, the pedal right.
        for (engine::Node* control :
             {static_cast<engine::Node*>(pedalBase), static_cast<engine::Node*>(pedal),
              static_cast<engine::Node*>(steeringWheel)}) {
            control->setPosition(MirroredX(control->position().x), control->position().y);
        }
        // Taken again after the mirroring, or SetControls would send the knob back to the other
        // side. The scale's ends hold only heights and stay valid.
        pedalRestPos = pedal->position();
    }
}

// Reflects about the visible middle, not about zero: with an origin of 20 and a width of 1000, x =
// 120 becomes 40 + 1000 - 120 = 920. Applying it twice gives x back.
float GamePlay::MirroredX(float x) const {
    return visibleOrigin.x * 2.f + visibleSize.width - x;
}

// The hint's centre lies 0.62 of its drawn width from the edge, which leaves a gap of 0.12 of that
// width.
float GamePlay::PedalHintX(float hintWidth) const {
    const float x = visibleOrigin.x + hintWidth * 0.62f;
    return controlsSwapped ? MirroredX(x) : x;
}

float GamePlay::SteerHintX(float wheelWidth, float hintWidth) const {
    // Beside the wheel on the side towards the middle of the screen.
    const float reach = wheelWidth * 0.5f + hintWidth * 0.5f;
    return steeringWheel->position().x + (controlsSwapped ? reach : -reach);
}

// Puts only the pictures back to rest. The steering angle and the held touches are not changed
// here.
void GamePlay::SetControls() {
    if (pedal) {
        pedal->setPosition(pedalRestPos);
    }
    if (steeringWheel) {
        steeringWheel->setRotation(steerRestRotation);
    }
}

// Only levels 1 and 3 of world 1 by day get hints. Elsewhere the hint pointers are not touched,
// which is why Refit clears them before it builds again.
void GamePlay::BuildHints() {
    if (clsMain::GetCurrentWorld() != 1 || clsMain::GetCurrentDriveIn() != "day") {
        return;
    }
    const float u = clsMain::GetPictureScale();
    const int level = clsMain::GetCurrentLevel();
    if (level == 1) {
        // Starts the hints afresh; on a refit the saved values are written back once the screen
        // stands.
        pedalHelpDone = false;
        parkHelpDone = false;
        pedalParkHelpActive = true;
        const engine::Vec2 carPos = clsMain::GetCarPos();
        clsMain::SetCarPos({carPos.x * 1.15f, carPos.y});

        auto pedalHint = engine::Sprite::create("helpForPedal.png");
        ScaleToScreen(*pedalHint);
        const engine::Size p = pedalHint->contentSize();
        pedalHint->setPosition(PedalHintX(p.width * u),
                               visibleOrigin.y + p.height * 0.5f * u + visibleSize.height * 0.42f);
        pedalHint->setVisible(false);
        Pulse(*pedalHint);
        pedalHelpSprite = addChild(std::move(pedalHint));

        auto parkHint = engine::Sprite::create("helpForPark.png");
        const engine::Size h = parkHint->contentSize();
        const engine::Sprite* lot = levelObjects[parkIndex].basic.sprite;
        const engine::Size l = lot->contentSize();
        // Up and to the left of the lot, in map units, so the hint moves with the map. For a lot
        // of 100 by 200 at (500, 300) with scale 1 and a hint of 80 by 60, the place is (410,
        // 420).
        parkHint->setPosition(
            lot->position().x - l.width * 0.5f * lot->scaleX() - h.width * 0.5f,
            lot->position().y + l.height * 0.45f * lot->scaleY() + h.height * 0.5f);
        parkHint->setVisible(false);
        Pulse(*parkHint);
        parkHelpSprite = mapNode->addChild(std::move(parkHint));
    } else if (level == 3) {
        steerHelpActive = true;
        steerHelpDone = false;
        auto steerHint = engine::Sprite::create("helpForSteer.png");
        ScaleToScreen(*steerHint);
        const engine::Size h = steerHint->contentSize();
        const engine::Size w = steeringWheel->contentSize();
        steerHint->setPosition(SteerHintX(w.width * steeringWheel->scaleX(), h.width * u),
                               steeringWheel->position().y * 1.1f);
        steerHint->setVisible(false);
        Pulse(*steerHint);
        steerHelpSprite = addChild(std::move(steerHint));
    }
}

// Only the shadow is scaled to the screen; the picture rides on it as a child, hidden separately,
// and waits at its starting place.
void GamePlay::BuildCrashBanner() {
    const float u = clsMain::GetPictureScale();
    auto shadow = engine::Sprite::create("crashShadow.png");
    ScaleToScreen(*shadow);
    const engine::Size p = shadow->contentSize();
    shadow->setPosition(visibleOrigin.x + p.width * 0.5f * u,
                        visibleOrigin.y + p.height * u * 0.55f);
    shadow->setVisible(false);

    auto picture = engine::Sprite::create("crashObj.png");
    const engine::Size w = picture->contentSize();
    // All three places are in the shadow's own units: just outside its left edge, at its middle
    // and beyond its right edge. Refit uses them to carry a picture that is under way over to the
    // new shape.
    crashObjStartPos = {-w.width * 0.5f, p.height * 0.46f};
    crashObjMidPos = {p.width * 0.5f, p.height * 0.46f};
    crashObjEndPos = {p.width + w.width * 1.55f * u, p.height * 0.46f};
    picture->setPosition(crashObjStartPos);
    picture->setVisible(false);
    crashObj = shadow->addChild(std::move(picture));
    crashShadow = addChild(std::move(shadow));
}
