#pragma once

#include <cstdint>
#include <string>

// A disk with little room left, for SQLite alone: while one lives it is SQLite's default VFS,
// passing everything to the real one but failing, as a full disk fails, any write or
// shared-memory region that would grow the files of one folder past a number of bytes. The
// store under test goes through it without knowing; nothing else on the machine is touched.
class NearlyFullDisk {
public:
    NearlyFullDisk(std::string folder, std::int64_t capacity);
    ~NearlyFullDisk();
    NearlyFullDisk(const NearlyFullDisk&) = delete;
    NearlyFullDisk& operator=(const NearlyFullDisk&) = delete;

    // What the folder's files hold now, together.
    std::int64_t used() const;
    void setCapacity(std::int64_t capacity);
    // Writes refused for want of room so far.
    int refusals() const;
};
