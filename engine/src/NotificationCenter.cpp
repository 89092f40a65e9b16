#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

int NotificationCenter::addObserver(std::string name, Observer observer) {
    const int token = nextToken_++;
    entries_.push_back({token, std::move(name), std::move(observer)});
    return token;
}

void NotificationCenter::removeObserver(int token) {
    if (token == 0) {
        return;
    }
    for (Entry& entry : entries_) {
        if (entry.token == token) {
            entry.token = 0;
        }
    }
    if (posting_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
    }
}

void NotificationCenter::post(std::string_view name, void* object) {
    ++posting_;
    // Observers added by an observer hear the next post, not this one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].token == 0 || entries_[i].name != name) {
            continue;
        }
        // A copy, because the observer may add observers and so move the stored one.
        Observer observer = entries_[i].observer;
        observer(object);
    }
    if (--posting_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
    }
}

void NotificationCenter::removeAll() {
    for (Entry& entry : entries_) {
        entry.token = 0;
    }
    if (posting_ == 0) {
        entries_.clear();
    }
}

}  // namespace engine
