#include <sstream>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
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

void clsMain::SaveData(std::string key, std::string value) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setString(key, Enc(std::move(value)));
    store.flush();
}

std::string clsMain::GetData(std::string key) {
    return Dec(engine::SettingsStore::instance().getString(key, ""));
}

void clsMain::SaveDataArray(std::string key, std::vector<std::string> values) {
    SaveData(std::move(key), joinWith(values, '*'));
}

std::vector<std::string> clsMain::GetDataArray(std::string key) {
    return SplitStringByStar(GetData(std::move(key)));
}

std::vector<std::string> clsMain::SplitStringByStar(std::string text) {
    return splitAt(text, '*');
}
std::vector<std::string> clsMain::SplitStringByComma(std::string text) {
    return splitAt(text, ',');
}
std::vector<std::string> clsMain::SplitStringByEqualTo(std::string text) {
    return splitAt(text, '=');
}

int clsMain::GetStarCount(std::string key) {
    int stars = 0;
    std::vector<std::string> fields;
    for (const std::string& entry : GetDataArray(std::move(key))) {
        if (readRecord(entry, fields) && fields[0] != "locked") {
            stars += ToInt(fields[2]);
        }
    }
    return stars;
}

std::vector<std::string> clsMain::GetLevelDataArray(std::string key, std::string level) {
    std::vector<std::string> fields;
    for (const std::string& entry : GetDataArray(std::move(key))) {
        if (readRecord(entry, fields) && fields[3] == level) {
            return fields;
        }
    }
    return {};
}

int clsMain::SetLevelDataArray(std::string key, std::vector<std::string> record) {
    if (record.size() < 4) {
        engine::log("PROGRESS", "a level result needs state, score, stars and level; ignored");
        return -1;
    }
    int result = 1;
    std::vector<std::string> entries = GetDataArray(key);
    std::vector<std::string> fields;
    bool found = false;
    for (std::string& entry : entries) {
        if (!readRecord(entry, fields) || fields[3] != record[3]) {
            continue;
        }
        std::string score = record[1];
        if (ToInt(fields[1]) >= ToInt(record[1])) {
            score = fields[1];
            result = -1;
        }
        const std::string& stars = ToInt(fields[2]) < ToInt(record[2]) ? record[2] : fields[2];
        entry = record[0] + "," + score + "," + stars + "," + record[3];
        found = true;
        break;
    }
    if (!found) {
        entries.push_back(joinWith(record, ','));
    }
    SaveDataArray(std::move(key), std::move(entries));
    return result;
}

void clsMain::UnlockThisLevel(std::string key, std::string level) {
    std::vector<std::string> entries = GetDataArray(key);
    std::vector<std::string> fields;
    bool found = false;
    for (std::string& entry : entries) {
        if (readRecord(entry, fields) && fields[3] == level) {
            entry = "unlocked," + fields[1] + "," + fields[2] + "," + fields[3];
            found = true;
            break;
        }
    }
    if (!found) {
        entries.push_back("unlocked,0,0," + level);
    }
    SaveDataArray(std::move(key), std::move(entries));
}

void clsMain::clearAllSaved() {}
