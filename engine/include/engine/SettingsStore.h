#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// String keys to byte-string values (any byte, NUL included), persisted in SQLite in a data
// directory the host chooses. Each write replaces a key atomically; flush() makes every earlier
// write durable. A file that cannot be opened or is damaged is moved aside (kept), logged, and
// replaced by an empty store. Until open() succeeds the store lives in memory only; once open,
// the file alone holds the values.
class SettingsStore {
public:
    static SettingsStore& instance();
    ~SettingsStore();

    bool open(const std::string& dataDirectory);
    void close();
    bool isOpen() const;
    // The file that holds the store inside a data directory.
    static std::string fileIn(const std::string& dataDirectory);

    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    // False when nothing could be made durable (no file open, or the sync failed).
    bool flush();

private:
    SettingsStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
