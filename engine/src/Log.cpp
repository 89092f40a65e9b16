/*
 * Passes log messages to one process-wide sink, or writes them to stderr while none is set.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogSink& sink() {
    // Built on first use, so logging works even during static initialisation.
    static LogSink current;
    return current;
}
}  // namespace

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void log(LogLevel level, std::string_view tag, std::string_view message) {
    if (sink()) {
        sink()(level, tag, message);
        return;
    }
    const std::string_view name = levelName(level);
    // String views need not end in a NUL, so each is printed with its length.
    std::fprintf(stderr, "%.*s: %.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(name.size()), name.data(), static_cast<int>(message.size()),
                 message.data());
}

void setLogSink(LogSink newSink) {
    // An empty sink brings stderr back.
    sink() = std::move(newSink);
}

}  // namespace engine
