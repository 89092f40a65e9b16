#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

// Entries that may be added or dropped while they are being walked. An entry added during a walk
// waits until the walk ends; one dropped during it is only marked, and erased when the walk
// ends; so the entry a walk is at stays where it is and is never destroyed under it. Entry has
// `bool live() const` and `void drop()`.
template <class Entry>
class DeferredList {
public:
    void add(Entry entry) { (walking_ ? waiting_ : entries_).push_back(std::move(entry)); }

    template <class Match>
    void dropIf(Match match) {
        for (Entry& e : waiting_) {
            if (match(e)) {
                e.drop();
            }
        }
        for (Entry& e : entries_) {
            if (match(e)) {
                e.drop();
            }
        }
        if (!walking_) {
            eraseDropped();
        }
    }

    void dropAll() {
        dropIf([](const Entry&) { return true; });
    }

    template <class Match>
    size_t countLive(Match match) const {
        auto counted = [&](const Entry& e) { return e.live() && match(e); };
        return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), counted) +
                                   std::count_if(waiting_.begin(), waiting_.end(), counted));
    }

    // Calls visit on every live entry, those waiting for a walk to end included.
    template <class Visit>
    void forEachLive(Visit visit) {
        for (std::vector<Entry>* list : {&entries_, &waiting_}) {
            for (Entry& e : *list) {
                if (e.live()) {
                    visit(e);
                }
            }
        }
    }
    template <class Visit>
    void forEachLive(Visit visit) const {
        for (const std::vector<Entry>* list : {&entries_, &waiting_}) {
            for (const Entry& e : *list) {
                if (e.live()) {
                    visit(e);
                }
            }
        }
    }

    // Calls visit on every live entry there was when the walk began, in the order they came.
    template <class Visit>
    void walk(Visit visit) {
        walking_ = true;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].live()) {
                visit(entries_[i]);
            }
        }
        walking_ = false;
        eraseDropped();
        for (Entry& e : waiting_) {
            if (e.live()) {
                entries_.push_back(std::move(e));
            }
        }
        waiting_.clear();
    }

private:
    void eraseDropped() {
        std::erase_if(entries_, [](const Entry& e) { return !e.live(); });
        std::erase_if(waiting_, [](const Entry& e) { return !e.live(); });
    }

    std::vector<Entry> entries_;
    std::vector<Entry> waiting_;
    bool walking_ = false;
};

}  // namespace engine
