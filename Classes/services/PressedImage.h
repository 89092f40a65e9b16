#pragma once

#include <string>
#include <string_view>

// The pressed image of a button: "click" before ".png" ("play.png" -> "playclick.png"); a name
// without ".png" gets "click" at its end. The content tools name the pack's pressed images with
// this too, so the two cannot drift apart.
std::string PressedImageOf(std::string_view normalImage);
