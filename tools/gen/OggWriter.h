#pragma once

#include <filesystem>
#include <vector>

namespace gen {

inline constexpr int kSampleRate = 22050;

// Encodes mono samples (-1 to 1) as an Ogg Vorbis file; the same samples always give the
// same bytes. False when the file cannot be written or the encoder refuses the setup.
bool writeOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples);

}  // namespace gen
