#pragma once

#include <string_view>

// Whether an address may be handed to the system's opener: only web (http, https) and mail
// (mailto) addresses, scheme compared without regard to case.
bool IsOpenableAddress(std::string_view address);
