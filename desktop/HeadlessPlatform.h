#pragma once

#include "Platform.h"
#include "engine/GlSurface.h"

// SDL's offscreen driver and a fixed 1/60 s step: no player, no wall clock, so the same
// script gives the same frames on every run.
class HeadlessPlatform : public Platform {
public:
    bool createSurface(engine::Size pixels) override;
    engine::Size surfaceSize() const override { return surface_.drawableSize(); }
    // No player drives a headless run; the one thing from outside is a request to stop
    // (SIGINT or SIGTERM, which SDL turns into a quit event). Always false: no more will come.
    bool pollEvents(uint64_t, HostEvents& events) override;
    int stepsDue(double) override { return 1; }
    // The offscreen swap neither waits nor flushes: without waiting here the driver would queue
    // frame after frame, and its memory with them.
    void swap() override;
    bool recreateContext() override { return surface_.recreateContext(); }
    // The offscreen driver draws into a buffer of the size the window was made with, so a new
    // size takes a new window and context.
    Resize resizeSurface(engine::Size pixels) override;

private:
    engine::GlSurface surface_;
};
