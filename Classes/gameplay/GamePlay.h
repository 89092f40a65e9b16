#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "gameplay/ClearArea.h"
#include "gameplay/DrivingInput.h"
#include "gameplay/GhostDrive.h"
#include "gameplay/GhostRecorder.h"
#include "gameplay/LevelPlayState.h"
#include "geometry/PolygonObj.h"
#include "geometry/Vector.h"

namespace engine {
class Label;
class MenuItemImage;
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class LevelObject;

// The level scene: the map with its objects, the HUD, the pedal and wheel, the hidden panels,
// and the per-frame drive from the opening glide to the stars. Outside the level it is reached
// through LevelFace only.
class GamePlay : public engine::Layer, public LevelPlayState {
public:
    using MenuItem = engine::MenuItemImage;

    // A scene holding a new GamePlay layer.
    static std::unique_ptr<engine::Scene> scene();
    // The level layer of the running scene, or nullptr when no level is open.
    static GamePlay* Current();

    GamePlay();
    ~GamePlay() override;
    GamePlay(const GamePlay&) = delete;
    GamePlay& operator=(const GamePlay&) = delete;

    // Scene and HUD.
    bool init();
    // The frame changed size and the screen's metrics with it: the map, HUD, controls and
    // panels are built again at the new shape, and the drive goes on where it was.
    void Refit();
    void SetControls();
    // Pedal knob and steering wheel centres in design units (the layer sits at the origin).
    engine::Vec2 PedalPosition() const;
    engine::Vec2 SteeringWheelPosition() const;
    // A left-handed player's place for what stands at x: mirrored about the visible middle.
    float MirroredX(float x) const;
    // Where the tutorial hints stand beside the pedal and the wheel, on either hand.
    float PedalHintX(float hintWidth) const;
    float SteerHintX(float wheelWidth, float hintWidth) const;

    // Level loading. LoadLevel reports false (and builds no objects) when the level cannot run.
    bool LoadLevel();
    static long long LevelFileNumber(int world, int level);
    static std::string LevelFilePath(int world, int level);

    // Controls.
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesMoved(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;
    void onTouchesCancelled(const engine::TouchList& touches) override;
    void HandleAccelerator(engine::Vec2 location, engine::Vec2 movement);
    void HandleSteerRotation(engine::Vec2 location, engine::Vec2 movement);
    void UpdateControls(float dt);
    float CalculatePedalVelocity(float dt);
    void RollAccel();
    void RollSteering();
    float TweenSpeeed(float current, float target);
    float TweenSpeeedSteer(float current, float target);

    // Frame update.
    void updateGame(float dt);
    void step3(float dt);
    // Moves every object and tests the car against the lot and the obstacles; true when the
    // car has just parked (the frame ends there).
    bool CheckForCollisions(float dt);
    void SetPrevPositions();
    void SetToPrevPos();
    bool IsIntersect(PolygonObj* a, PolygonObj* b);
    engine::Vec2 ProjectPolygon(Vector* axis, PolygonObj* polygon);
    float IntervalDistance(float minA, float maxA, float minB, float maxB);

    // Scoring.
    void LoadScore(float dt);
    void RetryPauseTouch(MenuItem* sender);
    void NextLevel(MenuItem* sender);
    static int LevelPoints(int world, int level);
    static int ParSeconds(int world, int level);
    // Par in minutes, ten per cent longer by night; the stars a time earns on its own; the
    // longest whole-second time that still earns three.
    static float ParMinutes(int world, int level, const std::string& driveIn);
    static int TimeStars(float elapsedMinutes, float parMinutes);
    static int ThreeStarSeconds(int world, int level, const std::string& driveIn);
    // What the result panel says about stars not earned: "" when all three are.
    static std::string StarLossReason(int timeStars, int lives);
    void ShowStarLossReason(int timeStars, int lives);
    void BuildStarLossLabel(engine::Node& board);
    // The HUD clock with the three-star time beside it: "00:12 / 00:28".
    static std::string ClockText(int seconds, int threeStarSeconds);

    // Dialogs (pause layer, HUD buttons, rate-us and promotion panels, share, back key).
    void PauseGame();
    void ResumeGame();
    void PauseTouch(MenuItem* sender);
    void ResumePauseTouch(MenuItem* sender);
    void musicONSelected(MenuItem* sender);
    void musicOFFSelected(MenuItem* sender);
    void fxONSelected(MenuItem* sender);
    void fxOFFSelected(MenuItem* sender);
    void MenuPauseTouch(MenuItem* sender);
    void HelpTouch(MenuItem* sender);
    void RateUs(MenuItem* sender);
    void RateUsNotNow(MenuItem* sender);
    void RateUsNeverAsk(MenuItem* sender);
    void CloseAd(MenuItem* sender);
    void MoreFromZorvu(MenuItem* sender);
    void Ad1Click(MenuItem* sender);
    void shareScoreToFB(MenuItem* sender);
    void onBackKey() override;
    // The car has parked or failed for good: only the panel's buttons act.
    bool HasEnded() const;
    void PlayOnAfterPanel();
    // Shows the rate-us or promotion panel for the levels that offer one, at scene start.
    void OfferPanelForLevel();
    // The HUD's help and pause buttons look as they act: dimmed while a panel or the level's
    // end leaves them inert, live again once play goes on. Runs at the start of every frame.
    void ShowHudButtonsAsTheyAct();

    // Night.
    void LoadNight();
    void UpdateNight(float dt);
    static uint8_t NightOpacity(int level);

    // Overlay panels.
    // Built early (it shows the best score known when the level opens), added to the layer later.
    std::unique_ptr<engine::Node> BuildPauseLayer();
    bool BuildLevelFailedPanel();
    bool BuildRateUsPanel();
    bool BuildLevelCompletePanel();
    bool BuildPromoPanel();
    // Keeps the HUD row, the panels and the crash banner inside the visible area.
    void FitToScreen();
    void FitHudRow();
    // The camera keeps the car and the lot out from under the HUD and the controls.
    void BuildClearArea();
    void AimOpeningView();
    void KeepViewClear();
    // The car's outline and the lot's picture as shown, in design units.
    engine::Rect ShownCarOutline() const;
    engine::Rect ShownLot() const;
    void KeepHintOffLot(engine::Sprite& hint) const;
    // The arrow at the screen's edge towards a lot not wholly on the screen, and by night the
    // lot's dim glow through the darkness.
    void BuildLotMarker();
    void UpdateLotMarker();
    void AddLotGlow();
    void UpdateLotGlow();
    // Near-miss and parking cues: the amber halo and beep, the lot's green and amber.
    static constexpr float kNearMissPixels = 12.f;
    void BuildCues();
    void UpdateCues(float dt);
    // Level pixels between the car's outline and the nearest obstacle's, when one is within
    // kNearMissPixels; larger otherwise.
    float NearestObstacleGap() const;
    // The ghost of the best drive. The level selection asks, in the shared state, for the next
    // level opened to be watched: the pack's drive driven by the ghost alone, nothing scored.
    static bool TakeWatchRequest();
    void BeginWatch();
    // On the drive's first start: the ghost's whole drive worked out, its picture, and the
    // recording of the player's drive begun.
    void BeginGhost();
    void BuildGhostCar();
    void PlaceGhost();
    // Once a frame of the running drive, after the car's own step.
    void AdvanceGhost(float dt);
    // While watching, the unseen car takes the ghost's speed and turn, so the view follows it.
    void WatchedControls();
    // The fingers that hold a control, for the recording (before a move or a lift, after a
    // landing, when they hold one).
    void RecordFingers(ScriptEvent::Kind kind, const engine::TouchList& touches);
    // At parking: the recorded drive is kept when it made a new best score without a crash.
    void KeepGhostDrive(bool newBest);
    // The result board beside a column of finger-sized buttons, in the room above the badge.
    void FitResultPanel(const engine::Rect& panelRoom);
    // The screen shown instead of the level when its file cannot run.
    bool BuildLoadFailedPanel();
    void LoadFailedBackTouch(MenuItem* sender);

protected:
    void onEnter() override;
    void onExit() override;

public:
    // The tests still read and set these directly; everything else goes through LevelFace.
    float pedalRestFraction = 0.f;
    std::vector<std::vector<engine::SpriteBatchNode*>> layerBatchNodes;
    std::vector<std::vector<std::string>> layerImageNames;
    std::vector<int> layerZOrders;
    engine::Sprite* rateUsPanel = nullptr;
    engine::Sprite* promoPanel = nullptr;
    int satEdgeCountA = 0;
    int satEdgeCountB = 0;
    Vector satEdge;
    Vector satAxis;
    engine::Vec2 satWorkInterval;
    engine::Vec2 satIntervalA;
    engine::Vec2 satIntervalB;
    float satDot = 0.f;
    engine::Vec2 resultBadgeTarget;
    engine::Sprite* nightLight = nullptr;
    bool controlsHelpCreated = false;
    engine::Layer* controlsHelpLayer = nullptr;
    bool steerHelpActive = false;
    engine::Sprite* steerHelpSprite = nullptr;
    engine::Sprite* resultBadge = nullptr;
    engine::Label* scoreLabel1 = nullptr;
    engine::Label* scoreLabel2 = nullptr;
    engine::Label* scoreLabel3 = nullptr;
    engine::Label* scoreTotalLabel = nullptr;
    engine::Sprite* starSprite1 = nullptr;
    engine::Sprite* starSprite2 = nullptr;
    engine::Sprite* starSprite3 = nullptr;
    engine::Sprite* dimStarSprite1 = nullptr;
    engine::Sprite* dimStarSprite2 = nullptr;
    engine::Sprite* dimStarSprite3 = nullptr;
    engine::Sprite* levelCompletePanel = nullptr;
    engine::Sprite* levelFailedPanel = nullptr;
    bool pedalParkHelpActive = false;
    engine::Vec2 crashObjStartPos;
    engine::Vec2 crashObjMidPos;
    engine::Vec2 crashObjEndPos;
    engine::Sprite* crashObj = nullptr;
    engine::Sprite* crashShadow = nullptr;
    engine::Sprite* pedalHelpSprite = nullptr;
    engine::Sprite* parkHelpSprite = nullptr;
    engine::Sprite* frontWheelLeft = nullptr;
    engine::Sprite* frontWheelRight = nullptr;
    engine::TouchList::const_iterator touchIter;
    const engine::Touch* currentTouch = nullptr;
    engine::Vec2 touchPoint;
    engine::Node* mapNode = nullptr;
    int objectIndex = 0;
    std::vector<LevelObject> levelObjects;
    int carIndex = -1;
    int parkIndex = 0;
    engine::Vec2 workPoint;
    float steerTweenFactor = 0.18f;
    float maxSteerAngle = 540.f;
    float pedalHalfTravel = 0.f;
    float steerRestRotation = 270.f;
    engine::Vec2 pedalRestPos;
    float pedalTopY = 0.f;
    float pedalBottomY = 0.f;
    MenuItem* musicOnItem = nullptr;
    MenuItem* musicOffItem = nullptr;
    MenuItem* fxOnItem = nullptr;
    MenuItem* fxOffItem = nullptr;
    engine::Sprite* lifeCarLeft = nullptr;
    engine::Sprite* lifeCarMiddle = nullptr;
    engine::Sprite* lifeCarRight = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* timeLabel = nullptr;
    engine::Sprite* pedalBase = nullptr;
    engine::Sprite* pedal = nullptr;
    engine::Sprite* steeringWheel = nullptr;
    engine::Node* pauseLayer = nullptr;
    MenuItem* helpButton = nullptr;
    MenuItem* pauseButton = nullptr;
    float speedTweenFactor = 0.2f;
    engine::Vec2 visibleOrigin;
    engine::Size visibleSize;

    engine::Sprite* hudBar = nullptr;
    engine::Label* starLossLabel = nullptr;
    engine::Sprite* lotMarker = nullptr;
    engine::Sprite* lotGlow = nullptr;
    engine::Sprite* nearMissHalo = nullptr;
    // The LEFT-HANDED setting as the level opened: the wheel left, the pedal right.
    bool controlsSwapped = false;
    // The clock's three-star time, whole seconds.
    int threeStarSeconds = 0;
    // The screen less the HUD bar and the controls; built when the HUD is fitted.
    ClearArea clearArea;
    // The map node's own move (design units) that brings the lot, then the car, into the
    // clear area. It moves only the picture: the map offset, and with it the drive, is the
    // same on every screen shape.
    engine::Vec2 openingLotShift;
    engine::Vec2 openingCarShift;
    engine::Vec2 openingFrom;

    // The ghost's pose after each frame of its drive, and its picture.
    std::vector<GhostPose> ghostTrack;
    engine::Sprite* ghostCar = nullptr;
    // Set while the ghost's drive is worked out on the level's own controls.
    bool ghostRunAhead = false;
    bool watchingDrive = false;

    // Set when the level file could not run; the scene then shows only the way back.
    bool levelLoadFailed = false;
    std::string levelLoadError;
    // Counts the builds of the map and HUD: a snapshot taken before a rebuild no longer fits.
    int screenBuilds = 0;

private:
    void ResetState();
    // The map, HUD, controls, hints, banner and panels at the current metrics (or the screen
    // of a level that cannot run).
    bool BuildScreen();
    bool BuildHud();
    void BuildControls();
    void BuildHints();
    void BuildCrashBanner();
    void StartDrive();
    // The map offset the opening glides to and the drive starts at.
    engine::Vec2 OpeningTarget() const;
    void EndCrash(float dt);
    void RunResultSequence(float dt, bool& frameEnds);
    void UpdateHints();
    void UpdateFrontWheels();
    void LeaveLevel();
    // The car's picture for the crashes so far.
    void ShowCarDamage();
    void ShowControlsHelp();
    // The result badge with its share button, waiting right of the screen.
    void BuildResultBadge();
};
