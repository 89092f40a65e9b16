/*
 * Turns host callbacks into lines of text, so that a test can compare a whole run of events with a
 * list of strings. The callbacks append to one shared vector, so the order of the lines is the
 * order of the calls. Nothing here clears it: a log used twice keeps its earlier lines.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "Platform.h"

// Writes down what a platform or script reported, one word per event, pixels rounded.
struct EventLog : HostEvents {
    std::vector<std::string> lines;
    // Halves round away from zero, so (10.5, 20.2) is written as 11,20.
    static std::string at(engine::Vec2 p) {
        return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }
    void touchDown(int id, engine::Vec2 p) override {
        lines.push_back("down " + std::to_string(id) + " " + at(p));
    }
    void touchMove(int id, engine::Vec2 p) override {
        lines.push_back("move " + std::to_string(id) + " " + at(p));
    }
    void touchUp(int id, engine::Vec2 p) override {
        lines.push_back("up " + std::to_string(id) + " " + at(p));
    }
    void touchCancel(int id, engine::Vec2 p) override {
        lines.push_back("cancel " + std::to_string(id) + " " + at(p));
    }
    void back() override { lines.push_back("back"); }
    void background() override { lines.push_back("background"); }
    void foreground() override { lines.push_back("foreground"); }
    void screenshot(const std::string& path) override { lines.push_back("screenshot " + path); }
    void contextLoss() override { lines.push_back("contextloss"); }
    void quit() override { lines.push_back("quit"); }
    // The size is not written, so resizes to different sizes give equal lines.
    void resized(engine::Size) override { lines.push_back("resized"); }
    // The name is copied into the line, so the view need not outlive the call.
    void drivingKey(std::string_view name, bool pressed) override {
        lines.push_back("key " + std::string(name) + (pressed ? " press" : " release"));
    }
};
