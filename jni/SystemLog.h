#pragma once

#include <string_view>

#include "engine/Log.h"

// The library's log sink: the system log on Android (tag "velmora"), standard error elsewhere.
void writeSystemLog(engine::LogLevel level, std::string_view tag, std::string_view message);
