#include "EventRecorder.h"

#include <filesystem>

#include "engine/GLView.h"
#include "engine/Log.h"

EventRecorder::EventRecorder(HostEvents& next, const engine::GLView& view)
    : next_(next), view_(view) {}

bool EventRecorder::open(const std::string& path) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        engine::log(engine::LogLevel::Error, "HOST", "cannot write the recording " + path);
        return false;
    }
    out_ << "# velmora input recording: <frame> <event> [<id> <x> <y> | <file>]\n";
    return true;
}

bool EventRecorder::close() {
    out_.close();
    return !out_.fail();
}

void EventRecorder::write(ScriptEvent::Kind kind, int id, engine::Vec2 pixel, std::string file,
                          bool pressed) {
    ScriptEvent event;
    event.kind = kind;
    event.id = id;
    event.design = view_.pixelToDesign(pixel);
    event.file = std::move(file);
    event.pressed = pressed;
    write(std::move(event));
}

void EventRecorder::write(ScriptEvent event) {
    event.frame = frame_;
    // Flushed per line: a session that ends abruptly still leaves a playable recording.
    out_ << formatScriptEvent(event) << std::endl;
}

void EventRecorder::touchDown(int id, engine::Vec2 pixel) {
    write(ScriptEvent::Kind::Down, id, pixel);
    next_.touchDown(id, pixel);
}

void EventRecorder::touchMove(int id, engine::Vec2 pixel) {
    write(ScriptEvent::Kind::Move, id, pixel);
    next_.touchMove(id, pixel);
}

void EventRecorder::touchUp(int id, engine::Vec2 pixel) {
    write(ScriptEvent::Kind::Up, id, pixel);
    next_.touchUp(id, pixel);
}

void EventRecorder::touchCancel(int id, engine::Vec2 pixel) {
    write(ScriptEvent::Kind::Cancel, id, pixel);
    next_.touchCancel(id, pixel);
}

void EventRecorder::back() {
    write(ScriptEvent::Kind::Back);
    next_.back();
}

void EventRecorder::background() {
    write(ScriptEvent::Kind::Background);
    next_.background();
}

void EventRecorder::foreground() {
    write(ScriptEvent::Kind::Foreground);
    next_.foreground();
}

void EventRecorder::screenshot(const std::string& path) {
    // A replay writes the picture under its own screenshot folder.
    write(ScriptEvent::Kind::Screenshot, 0, {}, std::filesystem::path(path).filename().string());
    next_.screenshot(path);
}

void EventRecorder::contextLoss() {
    write(ScriptEvent::Kind::ContextLoss);
    next_.contextLoss();
}

void EventRecorder::resized(engine::Size pixels) {
    // Before the host hears of it: the size is the pixels a replay's surface is to take, and
    // the touches after it are measured on the new surface.
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::Resize;
    event.size = pixels;
    write(std::move(event));
    next_.resized(pixels);
}

void EventRecorder::quit() {
    write(ScriptEvent::Kind::Quit);
    next_.quit();
}

void EventRecorder::drivingKey(std::string_view name, bool pressed) {
    // A key a script cannot name is held by no replay either.
    if (!name.empty()) {
        write(ScriptEvent::Kind::Key, 0, {}, std::string(name), pressed);
    }
    next_.drivingKey(name, pressed);
}
