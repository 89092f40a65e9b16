#pragma once

#include <functional>
#include <map>
#include <string>

// The settings store's file work that happens outside an open connection: reading what a
// damaged or unwritable file still holds, writing a fresh file, keeping a damaged one.
namespace engine::store_files {

using Rows = std::map<std::string, std::string, std::less<>>;

// The store's one table, in the very text SQLite keeps for it.
inline constexpr const char* kTableSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)";

// Every row of the file's table that can still be read, without writing to the file. Where a key
// appears in more than one row (an index that lost track of it), the row written last wins.
[[nodiscard]] Rows readableRows(const std::string& file);

// Writes rows into a new store file at path, replacing whatever was there; on failure explains
// why and leaves nothing behind.
bool writeFresh(const std::string& path, const Rows& rows, std::string& why);

// Moves file and its journal files to the first free "<file>.corrupt-<n>"; returns the new name,
// or an empty string (with the reason logged) when the file could not be moved.
std::string moveAside(const std::string& file);

}  // namespace engine::store_files
