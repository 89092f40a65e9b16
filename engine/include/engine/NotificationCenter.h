#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named notifications with observers.
class NotificationCenter {
public:
    using Observer = std::function<void(void* object)>;

    static NotificationCenter& instance();

    // Returns a token for removeObserver.
    int addObserver(std::string name, Observer observer);
    void removeObserver(int token);
    void post(std::string_view name, void* object = nullptr);
    // Forgets every observer (a fresh runtime starts with none).
    void removeAll();

private:
    struct Entry {
        int token;  // 0 once removed
        std::string name;
        Observer observer;
    };
    std::vector<Entry> entries_;
    int nextToken_ = 1;
    int posting_ = 0;  // nesting depth of post(); removals wait until it is 0
};

}  // namespace engine
