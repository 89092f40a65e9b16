#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "Platform.h"
#include "gameplay/Script.h"

namespace engine {
class GLView;
}

// Passes every event on to the host and writes it as a script line, numbered by the frame it
// was queued at, so that --replay plays the session again.
class EventRecorder : public HostEvents {
public:
    EventRecorder(HostEvents& next, const engine::GLView& view);
    // False (and a log line) when the file cannot be written.
    bool open(const std::string& path);
    void setFrame(uint64_t frame) { frame_ = frame; }
    // False when some line could not be written.
    bool close();

    void touchDown(int id, engine::Vec2 pixel) override;
    void touchMove(int id, engine::Vec2 pixel) override;
    void touchUp(int id, engine::Vec2 pixel) override;
    void touchCancel(int id, engine::Vec2 pixel) override;
    void back() override;
    void background() override;
    void foreground() override;
    void screenshot(const std::string& path) override;
    void contextLoss() override;
    void quit() override;
    void resized(engine::Size pixels) override;
    void drivingKey(std::string_view name, bool pressed) override;

private:
    void write(ScriptEvent::Kind kind, int id = 0, engine::Vec2 pixel = {}, std::string file = {},
               bool pressed = false);
    void write(ScriptEvent event);

    HostEvents& next_;
    const engine::GLView& view_;
    std::ofstream out_;
    uint64_t frame_ = 0;
};
