#pragma once

#include <string>
#include <string_view>

// Every byte except letters, digits and "-._~" as %XX (upper-case hex): text carried inside an
// address (a feed post's caption, a mailto body).
std::string PercentEncode(std::string_view text);
