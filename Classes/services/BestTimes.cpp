/*
 * Keeps the best time of each level, with the records of one world and drive-in joined by stars
 * into a single encoded string. Get looks a level up; Offer puts in a time that is new or faster
 * and tells whether it did.
 */
#include "services/BestTimes.h"

#include <vector>

#include "engine/SettingsStore.h"

#include "services/StoreFlush.h"
#include "services/clsMain.h"

namespace {

// A record is "level=seconds"; anything else is passed over, and kept as it is when written.
bool ReadRecord(const std::string& record, int& level, int& seconds) {
    const std::vector<std::string> parts = clsMain::SplitStringByEqualTo(record);
    if (parts.size() != 2 || parts[0].empty() || parts[1].empty()) {
        return false;
    }
    level = clsMain::ToInt(parts[0]);
    seconds = clsMain::ToInt(parts[1]);
    // "3=41" is level 3 in 41 seconds; 0 seconds is valid, level 0 is not.
    return level > 0 && seconds >= 0;
}

}  // namespace

namespace BestTimes {

std::string KeyFor(int world, const std::string& driveIn) {
    return "world" + clsMain::ToString(world) + driveIn + "times";
}

std::optional<int> Get(int world, const std::string& driveIn, int level) {
    for (const std::string& record :
         clsMain::SplitStringByStar(clsMain::GetData(KeyFor(world, driveIn)))) {
        int stored = 0;
        int seconds = 0;
        if (ReadRecord(record, stored, seconds) && stored == level) {
            return seconds;
        }
    }
    return std::nullopt;
}

bool Offer(int world, const std::string& driveIn, int level, int seconds) {
    const std::string mine = clsMain::ToString(level) + "=" + clsMain::ToString(seconds);
    bool kept = false;
    // One store transaction: another copy of the game on the same data cannot slip in between.
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.update(KeyFor(world, driveIn), "", [&](const std::string& stored) {
        std::vector<std::string> records = clsMain::SplitStringByStar(clsMain::Dec(stored));
        // Stays true for a level without a record, whose first time is kept whatever it is.
        kept = true;
        bool found = false;
        for (std::string& record : records) {
            int storedLevel = 0;
            int best = 0;
            if (!ReadRecord(record, storedLevel, best) || storedLevel != level) {
                continue;
            }
            found = true;
            // Only a faster time counts: with "1=40*2=55" stored, 50 for level 2 gives "1=40*2=50"
            // and true, while 55 changes no record and gives false.
            kept = seconds < best;
            if (kept) {
                record = mine;
            }
            break;
        }
        if (!found) {
            records.push_back(mine);
        }
        std::string value;
        for (const std::string& record : records) {
            value += (value.empty() ? "" : "*") + record;
        }
        return clsMain::Enc(value);
    });
    // Stands outside the update, so the flush comes after the new value is in the store.
    FlushStore();
    return kept;
}

}  // namespace BestTimes
