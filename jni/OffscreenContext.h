#pragma once

// A GLES2 context of our own for hosts that give the library none (a test harness): an EGL
// pbuffer on Mesa's surfaceless platform, or on the default display when that is missing.
// Made current on the calling thread.
class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False (and a log line) when no context can be made.
    bool open(int width, int height);
    static bool isAnyContextCurrent();

private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};
