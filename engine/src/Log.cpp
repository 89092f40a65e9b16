#include "engine/Log.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {
LogSink& sink() {
    static LogSink current;
    return current;
}
}  // namespace

void log(std::string_view tag, std::string_view message) {
    if (sink()) {
        sink()(tag, message);
        return;
    }
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

void setLogSink(LogSink newSink) {
    sink() = std::move(newSink);
}

}  // namespace engine
