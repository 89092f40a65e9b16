#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class InputDispatcher;
}

// The process-wide life of the game behind the Java side's renderer: the first surface starts
// the game's runtime, later ones restore the GL state of the running game. Every call belongs to
// the GL thread; input takes another way in (RendererEntries.cpp) and may come from any thread.
namespace NativeApp {

// Where assets (the folder holding "480") and stored data live; before the first surface.
// Without a usable files folder the first surface logs an error and the game tells the player
// that progress cannot be saved.
void SetPaths(std::string assetRoot, std::string dataDirectory);
// First call: launch with the surface size. Later calls: the GL context was re-created, and
// a surface of another size refits every screen to it before the next frame.
void SurfaceCreated(int width, int height);
// Draws one frame, after running the fixed game steps that real time has covered since the
// last one (none while less than a step has passed, at most a few after a stall).
void DrawFrame();
void Pause();
void Resume();
// From any thread: hands the running game's input queue to `queue`. Input while no game runs
// (before the first surface, after Destroy()) has no one to reach and is dropped.
void QueueInput(const std::function<void(engine::InputDispatcher&)>& queue);
// A game runs: from the first surface to Destroy().
bool Running();
// True once the game asked to end (the main menu's back key).
bool HasEnded();
// The activity is going away: the game stops in the reverse order it started, then the GL
// context the library made for itself. A later surface launches the game afresh.
void Destroy();

int LaunchCount();
int RestoreCount();
// Fixed steps the game has run.
uint64_t StepCount();
// Real time the game let go by after stalls instead of catching up on it.
double DroppedSeconds();

}  // namespace NativeApp
