/*
 * Checks that a post calls the observers registered under its name, in the order they were added,
 * and hands each the posted object. It also checks that observers may change the registrations
 * from inside a post. The tests reach the one shared center through the fixture's static helpers,
 * while the fixture's Runtime keeps an engine alive around them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NotificationCenter.h"
#include "engine/Runtime.h"

namespace {

// A fresh engine for every test: no observer of an earlier test is left to hear a post.
class Notifications : public testing::Test {
protected:
    static engine::NotificationCenter& center() { return engine::NotificationCenter::instance(); }
    static int observe(std::string name, engine::NotificationCenter::Observer observer) {
        return center().addObserver(std::move(name), std::move(observer));
    }
    engine::Runtime runtime_{engine::RuntimeOptions{}};
};

TEST_F(Notifications, PostReachesTheObserversOfThatNameWithTheObject) {
    std::vector<std::string> heard;
    int payload = 7;
    observe("event_come_to_foreground", [&](void* object) {
        // A post without an object arrives as null and gives "a0"; the one with payload gives
        // "a7".
        heard.push_back("a" + std::to_string(object ? *static_cast<int*>(object) : 0));
    });
    observe("event_come_to_foreground", [&](void*) { heard.push_back("b"); });
    observe("other", [&](void*) { heard.push_back("other"); });
    center().post("event_come_to_foreground");
    center().post("event_come_to_foreground", &payload);
    EXPECT_EQ(heard, (std::vector<std::string>{"a0", "b", "a7", "b"}));
}

TEST_F(Notifications, ObserversMayRemoveAndAddObserversDuringAPost) {
    std::vector<std::string> heard;
    int second = 0;
    const int first = observe("ping", [&](void*) {
        heard.push_back("first");
        center().removeObserver(second);
        // The callback can read its own id because it runs at the post, after first has been
        // assigned.
        center().removeObserver(first);
        observe("ping", [&](void*) { heard.push_back("added"); });
    });
    second = observe("ping", [&](void*) { heard.push_back("second"); });
    center().post("ping");
    // The removed second observer is skipped within the same post.
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    center().post("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
