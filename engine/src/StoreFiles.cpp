#include "StoreFiles.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace engine::store_files {

namespace {

namespace fs = std::filesystem;

std::string columnBytes(sqlite3_stmt* statement, int column) {
    const void* bytes = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return bytes != nullptr
               ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size))
               : std::string();
}

using RowsById = std::map<sqlite3_int64, std::pair<std::string, std::string>>;

// Walks the table itself (never an index, which may be the damaged part) in one direction until
// the end, a row already seen, or the first page that cannot be read.
bool scanTable(sqlite3* db, const char* order, RowsById& rows) {
    const std::string sql =
        std::string("SELECT rowid, key, value FROM settings NOT INDEXED ORDER BY rowid ") + order;
    sqlite3_stmt* scan = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &scan, nullptr) != SQLITE_OK) {
        sqlite3_finalize(scan);
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(scan, 0);
        if (!rows.try_emplace(id, columnBytes(scan, 1), columnBytes(scan, 2)).second) {
            rc = SQLITE_DONE;
            break;
        }
    }
    sqlite3_finalize(scan);
    return rc == SQLITE_DONE;
}

// "file:" URI of a path, every byte outside the unreserved set escaped.
std::string uriOf(const std::string& path, const char* query) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

// A read-only connection that lists the schema. It reads the schema even where an entry is out
// of place, such as an index whose pages a file cut short no longer holds: the salvage reads the
// table alone, so its rows are still there to be had.
sqlite3* openSchemaReader(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA writable_schema = ON; SELECT count(*) FROM sqlite_schema", nullptr,
                     nullptr, nullptr) == SQLITE_OK) {
        return db;
    }
    sqlite3_close(db);
    return nullptr;
}

sqlite3* openReadOnly(const std::string& file) {
    if (sqlite3* db = openSchemaReader(file, SQLITE_OPEN_READONLY)) {
        return db;
    }
    // A log file that cannot be indexed beside it (a read-only folder, a full disk) stops even
    // a read-only open. With no committed log to read, the main file alone holds every value.
    std::error_code error;
    const auto logSize = fs::file_size(file + "-wal", error);
    if (!error && logSize > 0) {
        return nullptr;
    }
    return openSchemaReader(uriOf(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

}  // namespace

Rows readableRows(const std::string& file) {
    Rows rows;
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return rows;
    }
    sqlite3* db = openReadOnly(file);
    if (db == nullptr) {
        return rows;
    }
    RowsById byId;
    if (!scanTable(db, "ASC", byId)) {
        // Past a damaged page the rows are still reachable from the other end.
        scanTable(db, "DESC", byId);
    }
    sqlite3_close(db);
    for (auto& [id, row] : byId) {
        rows.insert_or_assign(std::move(row.first), std::move(row.second));
    }
    return rows;
}

bool writeFresh(const std::string& path, const Rows& rows, std::string& why) {
    std::error_code ignored;
    fs::remove(path, ignored);
    fs::remove(path + "-journal", ignored);
    sqlite3* db = nullptr;
    bool written = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr) == SQLITE_OK &&
                   sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                   sqlite3_exec(db, kTableSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* put = nullptr;
    written = written && sqlite3_prepare_v2(db, "INSERT INTO settings (key, value) VALUES (?1, ?2)",
                                            -1, &put, nullptr) == SQLITE_OK;
    for (auto it = rows.begin(); written && it != rows.end(); ++it) {
        sqlite3_bind_text(put, 1, it->first.c_str(), static_cast<int>(it->first.size()),
                          SQLITE_STATIC);
        sqlite3_bind_blob(put, 2, it->second.c_str(), static_cast<int>(it->second.size()),
                          SQLITE_STATIC);
        written = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    written = written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!written) {
        why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    }
    written = sqlite3_close(db) == SQLITE_OK && written;
    if (!written) {
        fs::remove(path, ignored);
        fs::remove(path + "-journal", ignored);
    }
    return written;
}

std::string moveAside(const std::string& file) {
    std::error_code error;
    for (int n = 1; n < 10000; ++n) {
        std::string target = file + ".corrupt-" + std::to_string(n);
        if (fs::exists(target, error) || fs::is_symlink(target, error)) {
            continue;
        }
        fs::rename(file, target, error);
        if (error) {
            log(LogLevel::Error, "SETTINGS", "cannot move aside " + file + ": " + error.message());
            return {};
        }
        for (const char* journal : {"-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            if (fs::exists(file + journal, ignored)) {
                fs::rename(file + journal, target + journal, ignored);
            }
        }
        return target;
    }
    log(LogLevel::Error, "SETTINGS", "cannot move aside " + file + ": no free name");
    return {};
}

}  // namespace engine::store_files
