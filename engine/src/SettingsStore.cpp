#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <thread>

#include "StoreFiles.h"
#include "engine/Log.h"

namespace engine {

namespace {

// How long opening the store waits for another copy of the game on the same folder.
constexpr int kOpenWaitMilliseconds = 2000;

using store_files::Rows;

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string describe(sqlite3* db) {
    if (db == nullptr) {
        return "out of memory";
    }
    // A disk that fills while the log's shared index grows comes back as an I/O error; the
    // system's error says which.
    if (sqlite3_errcode(db) == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC) {
        return sqlite3_errstr(SQLITE_FULL);
    }
    return sqlite3_errmsg(db);
}

// A null pointer would bind SQL NULL, so empty keys and values point at "".
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
}

// The first column of the first row a statement answers, or the error when it fails.
std::string firstAnswer(sqlite3* db, const char* sql, bool& failed) {
    failed = true;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        return describe(db);
    }
    std::string answer = "no answer";
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        failed = false;
    } else {
        answer = describe(db);
    }
    sqlite3_finalize(statement);
    return answer;
}

// What a failed step says about the file.
enum class Fault { None, Busy, Damaged, Foreign, Unwritable };

Fault faultOf(int rc) {
    switch (rc) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Fault::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Fault::Busy;
        case SQLITE_CORRUPT:
            return Fault::Damaged;
        case SQLITE_NOTADB:
            return Fault::Foreign;
        default:
            // Full, read-only, failing or unopenable storage says nothing about the values.
            return Fault::Unwritable;
    }
}

// The file holds exactly this store's table and the index of its key, or nothing at all yet.
Fault checkLayout(sqlite3* db, bool& empty) {
    sqlite3_stmt* schema = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &schema,
                           nullptr) != SQLITE_OK) {
        return faultOf(sqlite3_errcode(db));
    }
    int objects = 0;
    bool exact = true;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(schema)) == SQLITE_ROW) {
        ++objects;
        auto text = [&](int column) {
            const unsigned char* value = sqlite3_column_text(schema, column);
            return value != nullptr ? std::string(reinterpret_cast<const char*>(value))
                                    : std::string("(null)");
        };
        const std::string kind = text(0) + "|" + text(1) + "|" + text(2) + "|" + text(3);
        exact =
            exact && (kind == std::string("table|settings|settings|") + store_files::kTableSql ||
                      kind == "index|sqlite_autoindex_settings_1|settings|(null)");
    }
    sqlite3_finalize(schema);
    if (rc != SQLITE_DONE) {
        return faultOf(rc);
    }
    empty = objects == 0;
    return exact && (objects == 0 || objects == 2) ? Fault::None : Fault::Foreign;
}

}  // namespace

struct SettingsStore::Impl {
    enum class Journal { Log, Rollback };

    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    std::string file;
    Journal journalInUse = Journal::Log;
    Rows memory;
    std::function<void()> written;

    void tellWritten() const {
        if (written) {
            written();
        }
    }
    // A failure that changes nothing about where the values live is logged once a session.
    bool troubleLogged = false;

    // SQLite does not call the busy handler everywhere it meets another process's lock: it
    // gives up at once where waiting could deadlock, and while a process recovers the log of
    // one that was killed. So a busy open is tried again, for as long as the busy handler
    // would have waited, before the settings fall back to memory.
    Fault openFileWaiting(const std::string& path, Journal journal, std::string& why) {
        const auto giveUp =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenWaitMilliseconds);
        Fault fault = openFile(path, journal, why);
        while (fault == Fault::Busy && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            fault = openFile(path, journal, why);
        }
        return fault;
    }

    // Opens path as a working store: checks every page and index, the layout, and that a read
    // and a write go through. On failure says why and what the failure means, leaving nothing
    // open and the file as it was.
    Fault openFile(const std::string& path, Journal journal, std::string& why) {
        std::error_code error;
        if (std::filesystem::exists(path, error) &&
            !std::filesystem::is_regular_file(path, error)) {
            why = "not a regular file";
            return Fault::Foreign;
        }
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        Fault fault = faultOf(sqlite3_open_v2(path.c_str(), &db, flags, nullptr));
        if (fault == Fault::None) {
            fault = prepare(journal, why);
        } else {
            why = describe(db);
        }
        if (fault != Fault::None) {
            closeDb();
        } else {
            journalInUse = journal;
            // Once open, a save waits longer for other processes on the folder: giving up would
            // lose the player's result, waiting only delays a frame.
            sqlite3_busy_timeout(db, 10000);
        }
        return fault;
    }

    Fault prepare(Journal journal, std::string& why) {
        sqlite3_extended_result_codes(db, 0);
        // A second copy of the game on the same data folder waits for the lock, briefly.
        sqlite3_busy_timeout(db, kOpenWaitMilliseconds);
        auto failure = [&](Fault fault) {
            why = describe(db);
            return fault;
        };
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = "the file is read-only";
            return Fault::Unwritable;
        }
        // Without a shared index for the log file (which a full disk may not let grow), the
        // rollback journal needs the file to itself while it switches over.
        if (journal == Journal::Rollback) {
            if (!exec(db, "PRAGMA locking_mode=EXCLUSIVE")) {
                return failure(faultOf(sqlite3_errcode(db)));
            }
            removeIdleLogFiles();
        }
        // Check before anything writes to the file, so a damaged one is kept as it was. The full
        // check also compares each index with its table, which a quick check does not.
        bool failed = false;
        if (std::string verdict = firstAnswer(db, "PRAGMA integrity_check", failed);
            verdict != "ok") {
            why = verdict;
            return failed ? faultOf(sqlite3_errcode(db)) : Fault::Damaged;
        }
        bool empty = false;
        if (Fault layout = checkLayout(db, empty); layout != Fault::None) {
            why = layout == Fault::Foreign ? "not this store's layout" : describe(db);
            return layout;
        }
        if (empty && !exec(db, store_files::kTableSql)) {
            const Fault fault = failure(faultOf(sqlite3_errcode(db)));
            // Another process starting on the same new folder may have made the table since this
            // one looked: that is no reason to leave the log journal.
            if (checkLayout(db, empty) != Fault::None || empty) {
                return fault;
            }
            why.clear();
        }
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &get,
                               nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db,
                               "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                               -1, &put, nullptr) != SQLITE_OK) {
            return failure(faultOf(sqlite3_errcode(db)));
        }
        const char* switchMode =
            journal == Journal::Log ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
        const std::string mode = firstAnswer(db, switchMode, failed);
        if (failed) {
            why = mode;
            return faultOf(sqlite3_errcode(db));
        }
        // SQLite answers with the mode the file is left in, which is the old one when the switch
        // cannot be made (a log that cannot be moved back into a full disk's file, a device
        // without shared memory for the log): the store must not claim a journal it lacks.
        const char* wanted = journal == Journal::Log ? "wal" : "delete";
        if (mode != wanted) {
            why = std::string("the journal cannot be switched to ") + wanted + " mode (it stays " +
                  mode + ")";
            return Fault::Unwritable;
        }
        if (journal == Journal::Rollback && !exec(db, "PRAGMA locking_mode=NORMAL")) {
            return failure(faultOf(sqlite3_errcode(db)));
        }
        // Every commit is synced, so it survives power loss whichever journal holds it, and a
        // flush that finds another process checkpointing the log loses nothing.
        exec(db, "PRAGMA synchronous=FULL");
        return proveReadAndWrite(why);
    }

    // A switch to the log journal that failed for want of room leaves the log's shared index
    // (up to 32 KiB) and an empty log beside the file, taking the room the rollback journal
    // needs. With the file's exclusive lock no other connection has the log open (each holds a
    // shared lock while it does), so neither file is in use, and an empty log holds no values.
    void removeIdleLogFiles() {
        if (!exec(db, "BEGIN EXCLUSIVE")) {
            return;
        }
        exec(db, "COMMIT");
        const std::string path = sqlite3_db_filename(db, "main");
        std::error_code error;
        std::filesystem::remove(path + "-shm", error);
        if (std::filesystem::file_size(path + "-wal", error) == 0 && !error) {
            std::filesystem::remove(path + "-wal", error);
        }
    }

    // A journal mode can answer yes and still fail at the first page it has to write.
    Fault proveReadAndWrite(std::string& why) {
        bool failed = false;
        const std::string version = firstAnswer(db, "PRAGMA user_version", failed);
        if (failed) {
            why = version;
            return faultOf(sqlite3_errcode(db));
        }
        const std::string rewrite =
            "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(std::stoll(version)) +
            "; COMMIT";
        if (!exec(db, rewrite.c_str())) {
            why = describe(db);
            const Fault fault = faultOf(sqlite3_errcode(db));
            exec(db, "ROLLBACK");
            return fault;
        }
        return Fault::None;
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

    // Opens the store at path, going from the log journal to the rollback journal to memory.
    // Returns whether the file holds the values.
    bool openStore(const std::string& path) {
        file = path;
        std::string why;
        Fault fault = openFileWaiting(path, Journal::Log, why);
        if (fault == Fault::Unwritable) {
            std::string rollbackWhy;
            fault = openFileWaiting(path, Journal::Rollback, rollbackWhy);
            if (fault == Fault::None) {
                log(LogLevel::Warning, "SETTINGS", path + " uses a rollback journal: " + why);
            } else if (fault == Fault::Busy) {
                fault = Fault::Unwritable;
            } else if (fault != Fault::Unwritable) {
                why = rollbackWhy;
            }
        }
        switch (fault) {
            case Fault::None:
                return true;
            case Fault::Damaged:
            case Fault::Foreign:
                return rebuild(fault, why);
            case Fault::Busy:
                log(LogLevel::Warning, "SETTINGS",
                    path + " is held by another process (" + why +
                        "); settings are kept in memory this session");
                file.clear();
                return false;
            case Fault::Unwritable:
                break;
        }
        keepInMemory(why);
        return false;
    }

    // Replaces a damaged file by a fresh store holding every row that can still be read (none
    // from a file of another layout), keeping the damaged file beside it.
    bool rebuild(Fault fault, const std::string& why) {
        closeDb();
        const std::string path = file;
        const Rows rows = fault == Fault::Damaged ? store_files::readableRows(path) : Rows{};
        const std::string fresh = path + ".rebuild";
        std::string freshWhy;
        if (!store_files::writeFresh(fresh, rows, freshWhy)) {
            memory = rows;
            file.clear();
            log(LogLevel::Error, "SETTINGS",
                "damaged store " + path + " (" + why + ") cannot be rebuilt (" + freshWhy +
                    "); its " + std::to_string(rows.size()) +
                    " readable values are kept in memory this session");
            return false;
        }
        std::error_code error;
        const std::string aside = store_files::moveAside(path);
        if (!aside.empty()) {
            std::filesystem::rename(fresh, path, error);
        }
        std::string reopenWhy;
        if (aside.empty() || error || openFile(path, Journal::Log, reopenWhy) != Fault::None) {
            std::filesystem::remove(fresh, error);
            memory = rows;
            file.clear();
            log(LogLevel::Error, "SETTINGS",
                "damaged store " + path + " (" + why + ") cannot be replaced" +
                    (reopenWhy.empty() ? "" : " (" + reopenWhy + ")") + "; its " +
                    std::to_string(rows.size()) +
                    " readable values are kept in memory this session");
            return false;
        }
        if (fault == Fault::Foreign) {
            log(LogLevel::Warning, "SETTINGS",
                path + " is not a settings store (" + why + "); kept as " + aside +
                    ", starting empty");
        } else {
            log(LogLevel::Warning, "SETTINGS",
                "damaged store (" + why + ") kept as " + aside + "; rebuilt with the " +
                    std::to_string(rows.size()) + " values it still held");
        }
        return true;
    }

    // A log that cannot grow for a save (a nearly full disk) may still leave room for the rollback
    // journal, which needs no shared index beside the file and holds only the pages one save
    // changes. True when the file now takes saves that way.
    bool switchToRollbackJournal(const std::string& why) {
        if (journalInUse != Journal::Log) {
            return false;
        }
        closeDb();
        std::string rollbackWhy;
        if (openFileWaiting(file, Journal::Rollback, rollbackWhy) != Fault::None) {
            return false;
        }
        log(LogLevel::Warning, "SETTINGS",
            file + " uses a rollback journal from now on: its log journal could not take a save (" +
                why + ")");
        return true;
    }

    // The file stays as it is; what it holds is read once, and the session goes on in memory.
    void keepInMemory(const std::string& why) {
        closeDb();
        memory = store_files::readableRows(file);
        log(LogLevel::Error, "SETTINGS",
            "cannot save to " + file + " (" + why + "); read its " + std::to_string(memory.size()) +
                " values, progress this session is kept in memory and cannot be saved");
        file.clear();
    }

    // After a failed step on the open file: true when the values moved somewhere the step can
    // be tried again (a rebuilt file, or memory).
    bool recover(int rc, const std::string& what) {
        const Fault fault = faultOf(rc);
        const std::string why = what + ": " + describe(db);
        if (fault == Fault::Damaged || fault == Fault::Foreign) {
            rebuild(fault, why);
            return true;
        }
        if (fault == Fault::Unwritable) {
            if (!switchToRollbackJournal(why)) {
                keepInMemory(why);
            }
            return true;
        }
        if (!troubleLogged) {
            troubleLogged = true;
            log(LogLevel::Error, "SETTINGS", why);
        }
        return false;
    }

    // Steps a bound statement once and makes it ready for the next binding.
    int step(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc;
    }

    bool read(std::string_view key, std::string& value, bool& found, int& rc) {
        bindKey(get, key);
        rc = sqlite3_step(get);
        found = rc == SQLITE_ROW;
        if (found) {
            const void* bytes = sqlite3_column_blob(get, 0);
            const int size = sqlite3_column_bytes(get, 0);
            value.assign(bytes != nullptr ? static_cast<const char*>(bytes) : "",
                         static_cast<size_t>(size));
        }
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return found || rc == SQLITE_DONE;
    }

    bool write(std::string_view key, std::string_view value, int& rc) {
        bindKey(put, key);
        sqlite3_bind_blob(put, 2, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        rc = step(put);
        sqlite3_clear_bindings(put);
        return rc == SQLITE_DONE;
    }

    // One read-change-write under the write lock, taken before the read.
    bool changeInFile(std::string_view key, std::string_view defaultValue, const Change& change,
                      int& rc) {
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return false;
        }
        std::string value;
        bool found = false;
        bool done = read(key, value, found, rc) &&
                    write(key, change(found ? value : std::string(defaultValue)), rc);
        if (done) {
            rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            done = rc == SQLITE_OK;
        }
        if (!done) {
            const int failed = rc;
            exec(db, "ROLLBACK");
            rc = failed;
        }
        return done;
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
#ifdef SIGXFSZ
    // Past a file-size limit the kernel would end the game; ignored, the write fails instead and
    // the store falls back like on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (error) {
        log(LogLevel::Error, "SETTINGS",
            "cannot create " + dataDirectory + ": " + error.message() +
                "; settings are kept in memory this session");
        return false;
    }
    return impl_->openStore(fileIn(dataDirectory));
}

void SettingsStore::close() {
    // A flush that fails has said why in the log; the store closes all the same, and every
    // commit made so far was synced as it was made.
    if (impl_->db != nullptr) {
        static_cast<void>(flush());
    }
    impl_->closeDb();
    impl_->file.clear();
    impl_->memory.clear();
    impl_->troubleLogged = false;
}

bool SettingsStore::isOpen() const {
    return impl_->db != nullptr;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    for (int attempt = 0; attempt < 2 && impl_->db != nullptr; ++attempt) {
        std::string value;
        bool found = false;
        int rc = SQLITE_OK;
        if (impl_->read(key, value, found, rc)) {
            return found ? value : std::string(defaultValue);
        }
        if (!impl_->recover(rc, "cannot read \"" + std::string(key) + "\"")) {
            return std::string(defaultValue);
        }
    }
    if (impl_->db != nullptr) {
        return std::string(defaultValue);
    }
    auto it = impl_->memory.find(key);
    return std::string(it != impl_->memory.end() ? std::string_view(it->second) : defaultValue);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    for (int attempt = 0; attempt < 2 && impl_->db != nullptr; ++attempt) {
        int rc = SQLITE_OK;
        if (impl_->write(key, value, rc)) {
            impl_->tellWritten();
            return;
        }
        if (!impl_->recover(rc, "cannot store \"" + std::string(key) + "\"")) {
            return;
        }
    }
    if (impl_->db == nullptr) {
        impl_->memory.insert_or_assign(std::string(key), std::string(value));
    }
}

bool SettingsStore::update(std::string_view key, std::string_view defaultValue,
                           const Change& change) {
    for (int attempt = 0; attempt < 2 && impl_->db != nullptr; ++attempt) {
        int rc = SQLITE_OK;
        if (impl_->changeInFile(key, defaultValue, change, rc)) {
            impl_->tellWritten();
            return true;
        }
        if (!impl_->recover(rc, "cannot change \"" + std::string(key) + "\"")) {
            return false;
        }
    }
    if (impl_->db != nullptr) {
        return false;
    }
    auto it = impl_->memory.find(key);
    std::string next = change(it != impl_->memory.end() ? it->second : std::string(defaultValue));
    impl_->memory.insert_or_assign(std::string(key), std::move(next));
    return true;
}

bool SettingsStore::flush() {
    if (impl_->db == nullptr) {
        return false;
    }
    // Every commit is synced as it is made. What is left is moving the log into the database
    // file, as far as it goes without waiting: a full checkpoint would hold the write lock while
    // it waits for other processes' readers, and stall their writes.
    const int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        if (!impl_->troubleLogged) {
            impl_->troubleLogged = true;
            log(LogLevel::Error, "SETTINGS",
                "cannot flush " + impl_->file + ": " + describe(impl_->db));
        }
        return false;
    }
    impl_->tellWritten();
    return true;
}

void SettingsStore::setWriteListener(std::function<void()> listener) {
    impl_->written = std::move(listener);
}

}  // namespace engine
