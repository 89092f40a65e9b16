#pragma once

#include <string>

#include "DriveSearch.h"

// A drive as a script of the desktop program: "<frame> key up|down|left|right press|release"
// lines, frames counted from the start of `velmora --level <play>`. Key events carry no screen
// position, so the script plays the same at any frame size.
// A tap on `button` before frame `tapFrame` comes first when the level opens with a panel.
std::string writeKeyScript(const Drive& drive, const std::string& heading,
                           const std::string& button, int tapFrame);

// The held controls of every frame of a key script; false (with the line) when a line is not
// a key event, a tap on an image or a comment.
bool readKeyScript(const std::string& text, std::vector<HeldControls>& heldByFrame,
                   std::string& error);

// Frames the program draws before the level's own first frame.
inline constexpr int kFramesBeforeLevel = 0;
