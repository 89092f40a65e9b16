#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
std::string_view levelName(LogLevel level);

// One tagged line per event, e.g. log(LogLevel::Warning, "TEXTURE", "cannot load car1.png").
void log(LogLevel level, std::string_view tag, std::string_view message);

// Where lines go: hosts send them to standard error or the system log, tests capture them.
// An empty sink means standard error, as "TAG: level: message".
using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view message)>;
void setLogSink(LogSink sink);

}  // namespace engine
