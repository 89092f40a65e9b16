#pragma once

#include <string>

// The process-wide life of the game behind the Java side's renderer: the first surface starts
// the game's runtime, later ones restore the GL state of the running game.
namespace NativeApp {

// Where assets (the folder holding "480") and stored data live; before the first surface.
void SetPaths(std::string assetRoot, std::string dataDirectory);
// First call: launch with the surface size. Later calls: the GL context was re-created.
void SurfaceCreated(int width, int height);
void DrawFrame();
void Pause();
void Resume();
// True once the game asked to end (the main menu's back key).
bool HasEnded();
// The activity is going away: the game stops in the reverse order it started, then the GL
// context the library made for itself. A later surface launches the game afresh.
void Destroy();

int LaunchCount();
int RestoreCount();

}  // namespace NativeApp
