#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// String keys to byte-string values (any byte, NUL included), persisted in SQLite in a data
// directory the host chooses. Each write replaces a key atomically; update() makes a
// read-change-write one transaction that other processes on the same folder cannot split;
// flush() makes every earlier write durable.
//
// open() checks the whole file and proves that it can be read and written. A damaged store is
// rebuilt from every row it still holds and the damaged file kept beside it; a file that is not
// exactly this store's layout is moved aside and replaced by an empty store. Where the file can
// be read but not written (a full disk, a read-only folder, a file-size limit) its values are
// read into memory and the session goes on there. A store another process holds locked is left
// in place. Each of these is logged once. Before open() the store lives in memory only.
class SettingsStore {
public:
    // Process-wide: one connection to the store file serves every writer in the process.
    static SettingsStore& instance();
    ~SettingsStore();

    // True when the values are kept in the file; false when they live in memory this session.
    [[nodiscard]] bool open(const std::string& dataDirectory);
    void close();
    bool isOpen() const;
    // The file that holds the store inside a data directory.
    static std::string fileIn(const std::string& dataDirectory);

    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    // Stores change(the key's value, or defaultValue when absent) under key, reading and writing
    // in one transaction. change may run more than once; false when nothing could be stored.
    using Change = std::function<std::string(const std::string& current)>;
    bool update(std::string_view key, std::string_view defaultValue, const Change& change);
    // False when nothing could be made durable (no file open, or the sync failed).
    [[nodiscard]] bool flush();
    // Called after each write that reached the file and each flush: a host whose file system
    // is copied elsewhere (a page's, into the browser's storage) copies it then.
    void setWriteListener(std::function<void()> listener);

private:
    SettingsStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
