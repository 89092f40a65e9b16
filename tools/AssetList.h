#pragma once

#include <string>
#include <vector>

// The one list of every file the game asks the content pack for, by its name under the
// resource directory. The generator paints exactly these and the validator demands them.
namespace content {

inline constexpr const char* kResourceDir = "480";
inline constexpr const char* kCatalogueFile = "ObjectXMLFiles/ObjDefinitions.xml";
inline constexpr const char* kFontFile = "fonts/mistral.ttf";
inline constexpr const char* kLevelTextureDir = "levelTexture/";
inline constexpr int kWorldCount = 3;
inline constexpr int kLevelsPerWorld = 20;
inline constexpr int kLevelCount = kWorldCount * kLevelsPerWorld;

// "levelXMLFiles/level" + n + ".xml", n counted from 1.
std::string levelFile(int n);

// Images that are buttons: each comes with its pressed image.
const std::vector<std::string>& buttonImages();

// Images that are shown as they are (screens, panels, HUD, car parts).
const std::vector<std::string>& stillImages();

// Every image: the stills, the buttons and their pressed images (the game's PressedImageOf).
std::vector<std::string> requiredImages();

const std::vector<std::string>& requiredSounds();

// Every file the game names: images, sounds, font, catalogue and the level files.
std::vector<std::string> requiredFiles();

}  // namespace content
