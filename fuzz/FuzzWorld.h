#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/LevelFace.h"

// The game as the fuzz targets drive it: a private copy of the generated content pack as the
// asset folder, the real settings store in a temporary data folder, an 800 x 480 screen, no
// GL context (frames update and queue their quads), audio requests swallowed, logs dropped.
namespace fuzz_world {

// Once per process, from LLVMFuzzerInitialize.
void Start();

// The resource folder of the private pack ("<copy>/480").
const std::filesystem::path& Resources();

// Replaces one file of the private pack.
void Write(const std::string& name, std::string_view bytes);
// Puts the generated pack's own copy of `name` back.
void Restore(const std::string& name);

// Reads the catalogue again from the private pack.
void ReloadCatalogue();

// Opens the level scene of (world, level) by day or by night; nullopt when no scene opened.
std::optional<LevelFace> Open(int world, int level, bool night);
// Holds the pedal down and turns the wheel to and fro for `frames` frames of 1/60 s.
void Drive(const LevelFace& level, int frames);
// Ends the scene and forgets the frames cached under object names.
void Close();

}  // namespace fuzz_world
