/*
 * Keeps the state of the current session in file-local variables behind static getters and
 * setters. Values are stored as given, without range checks, and nothing here writes them to the
 * settings store, so they start from these defaults at each launch.
 */
#include "services/clsMain.h"

namespace {
int currentWorld = 0;
std::string currentDriveIn;
int currentLevel = 0;
std::string loadKey;
bool isInGamePlay = false;
bool isStartedGame = false;
engine::Vec2 parkPos;
engine::Vec2 carPos;
float mapX = 0.f;
float mapY = 0.f;
bool isWatchRequested = false;
}  // namespace

int clsMain::GetCurrentWorld() {
    return currentWorld;
}
void clsMain::SetCurrentWorld(int world) {
    currentWorld = world;
}
std::string clsMain::GetCurrentDriveIn() {
    return currentDriveIn;
}
void clsMain::SetCurrentDriveIn(std::string driveIn) {
    currentDriveIn = std::move(driveIn);
}
int clsMain::GetCurrentLevel() {
    return currentLevel;
}
void clsMain::SetCurrentLevel(int level) {
    currentLevel = level;
}
std::string clsMain::GetLoadKey() {
    return loadKey;
}
void clsMain::SetLoadKey(std::string key) {
    loadKey = std::move(key);
}
bool clsMain::GetIsInGamePlay() {
    return isInGamePlay;
}
// Changes the track SetBGMusic would choose, as does the drive-in, but the music itself switches
// only when SetBGMusic is called.
void clsMain::SetIsInGamePlay(bool inGamePlay) {
    isInGamePlay = inGamePlay;
}
bool clsMain::GetIsStartedGame() {
    return isStartedGame;
}
void clsMain::SetIsStartedGame(bool started) {
    isStartedGame = started;
}
engine::Vec2 clsMain::GetParkPos() {
    return parkPos;
}
void clsMain::SetParkPos(engine::Vec2 pos) {
    parkPos = pos;
}
engine::Vec2 clsMain::GetCarPos() {
    return carPos;
}
void clsMain::SetCarPos(engine::Vec2 pos) {
    carPos = pos;
}
float clsMain::GetMapX() {
    return mapX;
}
void clsMain::SetMapX(float x) {
    mapX = x;
}
float clsMain::GetMapY() {
    return mapY;
}
void clsMain::SetMapY(float y) {
    mapY = y;
}
// Reading leaves the request set; it stays until SetWatchRequested(false).
bool clsMain::GetWatchRequested() {
    return isWatchRequested;
}
void clsMain::SetWatchRequested(bool watch) {
    isWatchRequested = watch;
}
