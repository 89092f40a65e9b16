#pragma once

#include <string>
#include <vector>

#include "GlSurface.h"
#include "Platform.h"
#include "Script.h"

// SDL's offscreen driver, a fixed 1/60 s step and a script of timed events instead of a
// player: the same input gives the same frames on every run.
class HeadlessPlatform : public Platform {
public:
    // Relative screenshot names of the script land in screenshotDir ("" = the current folder).
    HeadlessPlatform(std::vector<ScriptEvent> script, std::string screenshotDir);

    bool createSurface(engine::Size pixels) override;
    engine::Size surfaceSize() const override { return surface_.drawableSize(); }
    // False once every script event has been reported.
    bool pollEvents(uint64_t frame, HostEvents& events) override;
    double frameStep(double) override { return 1.0 / 60.0; }
    void swap() override { surface_.swap(); }
    bool recreateContext() override { return surface_.recreateContext(); }

private:
    void deliver(const ScriptEvent& event, HostEvents& events) const;

    GlSurface surface_;
    std::vector<ScriptEvent> script_;
    size_t next_ = 0;
    std::string screenshotDir_;
};
