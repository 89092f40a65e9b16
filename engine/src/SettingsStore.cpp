#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)";

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string describe(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// A null pointer would bind SQL NULL, so empty keys and values point at "".
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
}

// The first column of the first row a pragma answers, or the error when it fails.
std::string pragmaAnswer(sqlite3* db, const char* sql, bool& failed) {
    failed = true;
    sqlite3_stmt* pragma = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &pragma, nullptr) != SQLITE_OK) {
        return describe(db);
    }
    std::string answer = "no answer";
    if (sqlite3_step(pragma) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(pragma, 0);
        answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        failed = false;
    } else {
        answer = describe(db);
    }
    sqlite3_finalize(pragma);
    return answer;
}

// Moves the damaged file (and its journal files) to the first free "<file>.corrupt-<n>".
bool moveAside(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (int n = 1; n < 10000; ++n) {
        const std::string target = file + ".corrupt-" + std::to_string(n);
        if (fs::exists(target, error)) {
            continue;
        }
        fs::rename(file, target, error);
        if (error) {
            log("SETTINGS", "cannot move aside " + file + ": " + error.message());
            return false;
        }
        for (const char* journal : {"-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            if (fs::exists(file + journal, ignored)) {
                fs::rename(file + journal, target + journal, ignored);
            }
        }
        log("SETTINGS", "damaged store kept as " + target + "; starting empty");
        return true;
    }
    return false;
}

}  // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    std::string file;
    std::map<std::string, std::string, std::less<>> memory;

    // Opens the file as a working store; on failure explains why, tells whether the file itself
    // is damaged, and leaves nothing open.
    bool tryOpen(const std::string& path, std::string& why, bool& damaged) {
        damaged = false;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 0);
            // A second copy of the game on the same data folder waits for the lock, briefly.
            sqlite3_busy_timeout(db, 2000);
            // Check before anything writes to the file, so a damaged one is kept as it was. The
            // first statement reads the header: a file that is not a database fails here.
            bool failed = false;
            if (std::string verdict = pragmaAnswer(db, "PRAGMA quick_check", failed);
                verdict != "ok") {
                rc = sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errcode(db) : SQLITE_CORRUPT;
                why = verdict;
            } else if (!exec(db, kTable)) {
                // SQLITE_ERROR here means the name is taken by something else: a bad layout.
                rc = sqlite3_errcode(db) == SQLITE_ERROR ? SQLITE_CORRUPT : sqlite3_errcode(db);
                why = describe(db);
            } else if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &get,
                                          nullptr) != SQLITE_OK ||
                       sqlite3_prepare_v2(db,
                                          "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                          -1, &put, nullptr) != SQLITE_OK) {
                rc = SQLITE_CORRUPT;
                why = "unexpected table layout: " + describe(db);
            } else if (std::string mode = pragmaAnswer(db, "PRAGMA journal_mode=WAL", failed);
                       failed) {
                rc = sqlite3_errcode(db);
                why = mode;
            } else {
                // In WAL mode commits stay atomic with NORMAL and flush() syncs through a
                // checkpoint; a file system without WAL keeps the rollback journal, which needs
                // FULL to stay atomic across power loss.
                exec(db, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
            }
        } else {
            why = describe(db);
        }
        if (rc == SQLITE_OK) {
            return true;
        }
        // Busy, read-only, full or failing storage says nothing about the file: it stays where
        // it is. Only a file that is no store at all is moved aside.
        std::error_code ignored;
        damaged = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB ||
                  (rc == SQLITE_CANTOPEN && std::filesystem::exists(path, ignored) &&
                   !std::filesystem::is_regular_file(path, ignored));
        closeDb();
        return false;
    }

    void closeDb() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        get = put = nullptr;
        if (db != nullptr) {
            sqlite3_close(db);
            db = nullptr;
        }
    }
};

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::~SettingsStore() {
    close();
}

std::string SettingsStore::fileIn(const std::string& dataDirectory) {
    return dataDirectory + "/settings.sqlite3";
}

bool SettingsStore::open(const std::string& dataDirectory) {
    close();
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (error) {
        log("SETTINGS", "cannot create " + dataDirectory + ": " + error.message());
        return false;
    }
    const std::string file = fileIn(dataDirectory);
    std::string why;
    bool damaged = false;
    if (!impl_->tryOpen(file, why, damaged)) {
        log("SETTINGS", "cannot open " + file + ": " + why);
        if (!damaged || !moveAside(file) || !impl_->tryOpen(file, why, damaged)) {
            log("SETTINGS", "keeping settings in memory only");
            return false;
        }
    }
    impl_->file = file;
    impl_->memory.clear();
    return true;
}

void SettingsStore::close() {
    if (impl_->db != nullptr) {
        flush();
    }
    impl_->closeDb();
    impl_->file.clear();
    impl_->memory.clear();
}

bool SettingsStore::isOpen() const {
    return impl_->db != nullptr;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    if (impl_->db == nullptr) {
        auto it = impl_->memory.find(key);
        return std::string(it != impl_->memory.end() ? std::string_view(it->second) : defaultValue);
    }
    sqlite3_stmt* get = impl_->get;
    bindKey(get, key);
    std::string value(defaultValue);
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) {
        const void* bytes = sqlite3_column_blob(get, 0);
        const int size = sqlite3_column_bytes(get, 0);
        value.assign(bytes != nullptr ? static_cast<const char*>(bytes) : "",
                     static_cast<size_t>(size));
    } else if (rc != SQLITE_DONE) {
        log("SETTINGS", "cannot read \"" + std::string(key) + "\": " + describe(impl_->db));
    }
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return value;
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    if (impl_->db == nullptr) {
        impl_->memory.insert_or_assign(std::string(key), std::string(value));
        return;
    }
    sqlite3_stmt* put = impl_->put;
    bindKey(put, key);
    sqlite3_bind_blob(put, 2, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    if (sqlite3_step(put) != SQLITE_DONE) {
        log("SETTINGS", "cannot store \"" + std::string(key) + "\": " + describe(impl_->db));
    }
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
}

bool SettingsStore::flush() {
    if (impl_->db == nullptr) {
        return false;
    }
    // A full checkpoint syncs the log and then the database file.
    int logFrames = 0;
    int copied = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copied);
    if (rc != SQLITE_OK || copied != logFrames) {
        log("SETTINGS", "cannot flush " + impl_->file + ": " + describe(impl_->db));
        return false;
    }
    return true;
}

}  // namespace engine
