#include <functional>
#include <sstream>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "services/StoreFlush.h"
#include "services/clsMain.h"

namespace {

// Every stored byte is shifted up by this amount (modulo 256) and back down on reading.
constexpr unsigned char kScrambleShift = 7;

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator)) {
        pieces.push_back(piece);
    }
    return pieces;
}

// A record is state, score, stars, level. Empty entries and entries with fewer fields are not
// records: they are skipped here and carried along unchanged when the list is saved back.
bool readRecord(const std::string& entry, std::vector<std::string>& fields) {
    if (entry.empty()) {
        return false;
    }
    fields = splitAt(entry, ',');
    return fields.size() >= 4;
}

std::string joinWith(const std::vector<std::string>& pieces, char separator) {
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += pieces[i];
    }
    return joined;
}

// Stars a stored record counts for: a tampered count outside what a level can earn counts none.
int StarsOf(const std::string& field) {
    const int stars = clsMain::ToInt(field);
    return stars >= 0 && stars <= 3 ? stars : 0;
}

// Reads, changes and writes back a key's record list as one store transaction, so another copy
// of the game on the same data folder cannot slip its own change in between and have it lost.
void ChangeRecordList(const std::string& key,
                      const std::function<void(std::vector<std::string>&)>& change) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.update(key, "", [&](const std::string& stored) {
        std::vector<std::string> entries = clsMain::SplitStringByStar(clsMain::Dec(stored));
        change(entries);
        return clsMain::Enc(joinWith(entries, '*'));
    });
    FlushStore();
}

}  // namespace

std::string clsMain::Enc(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(static_cast<unsigned char>(c) + kScrambleShift);
    }
    return text;
}

std::string clsMain::Dec(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(static_cast<unsigned char>(c) - kScrambleShift);
    }
    return text;
}

void clsMain::SaveData(const std::string& key, std::string value) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setString(key, Enc(std::move(value)));
    FlushStore();
}

std::string clsMain::GetData(const std::string& key) {
    return Dec(engine::SettingsStore::instance().getString(key, ""));
}

void clsMain::SaveDataArray(const std::string& key, const std::vector<std::string>& values) {
    SaveData(key, joinWith(values, '*'));
}

std::vector<std::string> clsMain::GetDataArray(const std::string& key) {
    return SplitStringByStar(GetData(key));
}

std::vector<std::string> clsMain::SplitStringByStar(const std::string& text) {
    return splitAt(text, '*');
}
std::vector<std::string> clsMain::SplitStringByComma(const std::string& text) {
    return splitAt(text, ',');
}
std::vector<std::string> clsMain::SplitStringByEqualTo(const std::string& text) {
    return splitAt(text, '=');
}

// Each level counts once, from its first record as GetLevelDataArray finds it: a list holding
// a level's record many times over (a tampered or doubled store) would show more stars than
// the world can earn.
int clsMain::GetStarCount(const std::string& key) {
    int stars = 0;
    bool counted[kLevelsPerWorld + 1] = {};
    std::vector<std::string> fields;
    for (const std::string& entry : GetDataArray(key)) {
        if (!readRecord(entry, fields)) {
            continue;
        }
        const int level = ToInt(fields[3]);
        if (level < 1 || level > kLevelsPerWorld || fields[3] != ToString(level) ||
            counted[level]) {
            continue;
        }
        counted[level] = true;
        if (fields[0] != "locked") {
            stars += StarsOf(fields[2]);
        }
    }
    return stars;
}

std::vector<std::string> clsMain::GetLevelDataArray(const std::string& key,
                                                    const std::string& level) {
    std::vector<std::string> fields;
    for (const std::string& entry : GetDataArray(key)) {
        if (readRecord(entry, fields) && fields[3] == level) {
            return fields;
        }
    }
    return {};
}

int clsMain::SetLevelDataArray(const std::string& key, std::vector<std::string> record) {
    if (record.size() < 4) {
        engine::log(engine::LogLevel::Warning, "PROGRESS",
                    "a level result needs state, score, stars and level; ignored");
        return -1;
    }
    int result = 1;
    ChangeRecordList(key, [&](std::vector<std::string>& entries) {
        result = 1;
        std::vector<std::string> fields;
        for (std::string& entry : entries) {
            if (!readRecord(entry, fields) || fields[3] != record[3]) {
                continue;
            }
            std::string score = record[1];
            if (ToInt(fields[1]) >= ToInt(record[1])) {
                score = fields[1];
                result = -1;
            }
            const std::string& stars =
                StarsOf(fields[2]) < ToInt(record[2]) ? record[2] : fields[2];
            entry = record[0] + "," + score + "," + stars + "," + record[3];
            return;
        }
        entries.push_back(joinWith(record, ','));
    });
    return result;
}

void clsMain::UnlockThisLevel(const std::string& key, std::string level) {
    ChangeRecordList(key, [&](std::vector<std::string>& entries) {
        std::vector<std::string> fields;
        for (std::string& entry : entries) {
            if (readRecord(entry, fields) && fields[3] == level) {
                entry = "unlocked," + fields[1] + "," + fields[2] + "," + fields[3];
                return;
            }
        }
        entries.push_back("unlocked,0,0," + level);
    });
}
