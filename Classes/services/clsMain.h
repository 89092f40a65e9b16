#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "geometry/Vector.h"
#include "services/objDefn.h"

namespace engine {
class Sprite;
}

// The game-wide services: screen metrics, shared state between screens, stored progress,
// sound, and the object catalogue. Static members only.
class clsMain {
public:
    clsMain() {}
    ~clsMain() {}

    // Screen metrics, written once at launch.
    static void SetScreenSize(engine::Size size);
    static engine::Size GetScreenSize();
    static void SetScreenWidth(float width);
    static float GetScreenWidth();
    static void SetScreenHeight(float height);
    static float GetScreenHeight();
    static void SetCurrentScaleWidth(float scale);
    static float GetCurrentScaleWidth();
    static void SetCurrentScaleHeight(float scale);
    static float GetCurrentScaleHeight();
    // The one scale a screen picture is drawn at on both axes: the smaller factor, so that a
    // picture keeps its image's proportions and never grows past its place on either axis (an
    // 800-pixel-wide image spans the visible width at every shape).
    static float GetPictureScale();
    // The scale of the level's map on both axes: one level pixel is one design unit, so the
    // level keeps its own proportions and its geometry in map units stays as it was.
    static float GetMapScale();
    // Asked of the engine on every call.
    static engine::Vec2 GetOrigin();
    static engine::Size GetVisibleSize();
    static std::string GetFontName();
    static float GetFontScaleValue(float value);
    static float GetCurrentScreenScaledValueWidth(float value);
    static float GetCurrentScreenScaledValueHeight(float value);

    // Design space <-> user coordinates; the centred forms are not exact inverses.
    static engine::Vec2 GetPositionForUser(engine::Vec2 p, bool centred);
    static engine::Vec2 GetPositionForGame(engine::Vec2 p, bool centred);
    static engine::Vec2 GetCenter(engine::Sprite* sprite);
    // Hit test with the touch area a quarter of the image larger on every side.
    static bool IsPointInside(engine::Sprite* sprite, engine::Vec2 p);
    static float GetDistanceBetween(engine::Vec2 a, engine::Vec2 b);
    static std::string ToString(int n);
    static int ToInt(const std::string& s);
    // p turned about centre by degrees (counter-clockwise, y up), offsets truncated to integers.
    static Vector Rotate(engine::Vec2 centre, Vector p, float degrees);

    // Shared state between screens.
    static constexpr int kLevelsPerWorld = 20;
    static int GetCurrentWorld();
    static void SetCurrentWorld(int world);
    static std::string GetCurrentDriveIn();
    static void SetCurrentDriveIn(std::string driveIn);
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    static std::string GetLoadKey();
    static void SetLoadKey(std::string key);
    static bool GetIsInGamePlay();
    static void SetIsInGamePlay(bool inGamePlay);
    static bool GetIsStartedGame();
    static void SetIsStartedGame(bool started);
    static engine::Vec2 GetParkPos();
    static void SetParkPos(engine::Vec2 pos);
    static engine::Vec2 GetCarPos();
    static void SetCarPos(engine::Vec2 pos);
    static float GetMapX();
    static void SetMapX(float x);
    static float GetMapY();
    static void SetMapY(float y);
    // WATCH on the level selection: the level opened next plays the pack's proven drive of it.
    static bool GetWatchRequested();
    static void SetWatchRequested(bool watch);

    // Stored progress; values are scrambled on the way in and out.
    static void SaveData(const std::string& key, std::string value);
    static std::string GetData(const std::string& key);
    static void SaveDataArray(const std::string& key, const std::vector<std::string>& values);
    static std::vector<std::string> GetDataArray(const std::string& key);
    static int GetStarCount(const std::string& key);
    static std::vector<std::string> GetLevelDataArray(const std::string& key,
                                                      const std::string& level);
    // Record = state, score, stars, level. Returns 1 for a new best score, -1 otherwise.
    static int SetLevelDataArray(const std::string& key, std::vector<std::string> record);
    static void UnlockThisLevel(const std::string& key, std::string level);
    static std::vector<std::string> SplitStringByStar(const std::string& text);
    static std::vector<std::string> SplitStringByComma(const std::string& text);
    static std::vector<std::string> SplitStringByEqualTo(const std::string& text);
    static std::string Enc(std::string text);
    static std::string Dec(std::string text);

    // Sound. The two switches are held in memory and written through to the store; read them
    // again whenever another store is opened.
    static void ReadSoundSwitches();
    static bool IsSoundOn();
    static bool IsMusicOn();
    static void SetSound();
    static void SetMusic();
    static void SetBGMusic();
    static void StopBGMusic();
    static void play_this_music(const std::string& path);
    static unsigned int play_this_effect(const std::string& path, bool loop);
    static void StopAllEffects();
    static void PlayCarMovingSound(float speed);
    static void PlayScrollSound();
    static void PlayEngineStartSound();
    static void PlayStarSound(int n);
    static void PlayCrashSound();
    // The short beep of an obstacle close to the car.
    static void PlayNearMissBeep();
    static void PlayButtonSound();
    static void PlaylevelFailSound();
    static void PlaylevelCompleteSound();
    static bool isCarSoundStarted;
    static unsigned int soundId;

    // The game's store-page address: rating, the recommendation mail and the share text.
    static std::string GetAppStoreLinkFree();

    // Object catalogue, filled by SetObjDefn (each call reads it anew).
    static void SetObjDefn();
    // A copy of the first definition with that id; all members empty when there is none.
    static objDefn GetObjDefn(const std::string& id);
    // The catalogue's own entry (an empty one for an unknown id), valid until SetObjDefn runs
    // again.
    static const objDefn& ObjDefnFor(const std::string& id);
    static std::string GetObjDefnProperty(objDefn definition, const std::string& name);
    static void InitializeGame();
    static std::vector<objDefn> objectDefns;
    static std::vector<std::string> objectDefnsIdList;
};
