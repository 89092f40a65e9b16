#pragma once

#include <string>
#include <string_view>

// Whether an address may be handed to the desktop's opener: only web (http, https) and mail
// (mailto) addresses, scheme compared without regard to case.
bool IsOpenableAddress(std::string_view address);

// Every byte except letters, digits and "-._~" as %XX (upper-case hex), for a mailto body.
std::string PercentEncode(std::string_view text);
