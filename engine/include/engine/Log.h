#pragma once

#include <functional>
#include <string_view>

namespace engine {

// One tagged line per event, e.g. log("TEXTURE", "cannot load carTexture/car1.png").
void log(std::string_view tag, std::string_view message);

// Tests capture log lines by installing a sink; nullptr restores the default (stderr).
using LogSink = std::function<void(std::string_view tag, std::string_view message)>;
void setLogSink(LogSink sink);

}  // namespace engine
