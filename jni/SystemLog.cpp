/*
 * Turns one engine log record into one line of the platform's log, with the destination chosen at
 * compile time.
 */
#include "SystemLog.h"

#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

void writeSystemLog(engine::LogLevel level, std::string_view tag, std::string_view message) {
#ifdef __ANDROID__
    int priority = ANDROID_LOG_INFO;
    if (level == engine::LogLevel::Warning) {
        priority = ANDROID_LOG_WARN;
    } else if (level == engine::LogLevel::Error) {
        priority = ANDROID_LOG_ERROR;
    }
    // A string_view need not end in a zero byte, so each "%.*s" prints by length, and printf takes
    // that length as an int.
    __android_log_print(priority, "velmora", "%.*s: %.*s", static_cast<int>(tag.size()), tag.data(),
                        static_cast<int>(message.size()), message.data());
#else
    const std::string_view name = engine::levelName(level);
    std::fprintf(stderr, "%.*s: %.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(name.size()), name.data(), static_cast<int>(message.size()),
                 message.data());
#endif
}
