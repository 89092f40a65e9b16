#pragma once

#include <string>
#include <string_view>

namespace engine {

// The font file fontconfig picks for a name such as "Arial Bold" (family, then style words);
// "" when fontconfig offers no file at all.
std::string systemFontFile(std::string_view name);

}  // namespace engine
