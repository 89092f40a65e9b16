/*
 * Simulates a disk with little space by placing a shim VFS in front of SQLite's default one. The
 * constructor copies the default VFS, replaces its open function and registers the copy as the new
 * default, so databases opened afterwards get wrapped files. Writes and growth of the shared index
 * first ask roomFor, which compares the folder's present size with the capacity; other file calls
 * are forwarded. The state lives in one global Disk, so only one object may exist at a time, and
 * its databases must be closed before it is destroyed.
 */
#include "NearlyFullDisk.h"

#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <system_error>

namespace {

// One disk at a time: SQLite's VFS calls carry no pointer back to the object.
struct Disk {
    sqlite3_vfs* real = nullptr;
    // SQLite keeps the address of this struct once it is registered, so it must not move or be
    // freed before it is unregistered.
    sqlite3_vfs shim{};
    std::string folder;
    std::int64_t capacity = 0;
    int refusals = 0;
};
Disk* disk = nullptr;

// Adds up file sizes from scratch on each call, so deleted or truncated files free their room at
// once. Subfolders are not entered. A file that vanishes between listing and sizing counts as
// zero.
std::int64_t folderBytes() {
    std::int64_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(disk->folder, error)) {
        std::error_code sizeError;
        const auto size = entry.is_regular_file(sizeError) ? entry.file_size(sizeError) : 0;
        total += sizeError ? 0 : static_cast<std::int64_t>(size);
    }
    return total;
}

// Whether the folder has room to grow by `more` bytes; counts a refusal when it has not.
bool roomFor(std::int64_t more) {
    // A write that does not grow the file passes even when the folder is already over capacity.
    // With a capacity of 100000 and 96000 used, 4000 more bytes just fit and 4096 are refused.
    if (more <= 0 || folderBytes() + more <= disk->capacity) {
        return true;
    }
    ++disk->refusals;
    return false;
}

// The file SQLite sees, with the real VFS's file right behind it.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path;
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

int shimClose(sqlite3_file* file) {
    ShimFile* shim = reinterpret_cast<ShimFile*>(file);
    const int rc = shim->real->pMethods->xClose(shim->real);
    delete shim->path;
    shim->path = nullptr;
    return rc;
}

// The real method must be given the real file, as it casts the pointer to its own type. The other
// plain forwards follow the same pattern.
int shimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int shimWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = realOf(file);
    sqlite3_int64 size = 0;
    if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) {
        // With the size unknown, the write is counted as if the file were empty, which can only
        // make a refusal more likely.
        size = 0;
    }
    // Only growth counts. For a file of 8192 bytes, writing 4096 at offset 8192 needs 4096 more,
    // while the same write at offset 4096 needs none. A refused write stores nothing.
    if (!roomFor(offset + amount - size)) {
        return SQLITE_FULL;
    }
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int shimSync(sqlite3_file* file, int flags) {
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int shimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int shimLock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int shimUnlock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int shimCheckReservedLock(sqlite3_file* file, int* out) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}

int shimFileControl(sqlite3_file* file, int op, void* arg) {
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}

int shimSectorSize(sqlite3_file* file) {
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int shimDeviceCharacteristics(sqlite3_file* file) {
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// The log's shared index is a file beside the database that grows a region at a time.
int shimShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** map) {
    ShimFile* shim = reinterpret_cast<ShimFile*>(file);
    // Without `extend` SQLite only asks for a region that is already there, so no room is needed.
    if (extend != 0) {
        std::error_code error;
        const auto size = std::filesystem::file_size(*shim->path + "-shm", error);
        // Regions count from zero. Region 1 of 32768 bytes needs a file of 65536, so with 32768
        // present it must grow by 32768. A missing file counts as size zero.
        const std::int64_t needed = static_cast<std::int64_t>(region + 1) * regionSize;
        if (!roomFor(needed - (error ? 0 : static_cast<std::int64_t>(size)))) {
            return SQLITE_FULL;
        }
    }
    return shim->real->pMethods->xShmMap(shim->real, region, regionSize, extend, map);
}

int shimShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}

void shimShmBarrier(sqlite3_file* file) {
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int shimShmUnmap(sqlite3_file* file, int deleteFlag) {
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int shimFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pointer);
}

int shimUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, pointer);
}

// Entries are matched by position, so their order must follow sqlite3_io_methods. Version 3 tells
// SQLite that the shared-memory and fetch methods are present, which relies on the real file
// having them too.
const sqlite3_io_methods kShimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    ShimFile* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose only when pMethods is set, so it stays null until the real open has
    // succeeded.
    shim->base.pMethods = nullptr;
    // This space exists because the constructor enlarges szOsFile by the size of ShimFile.
    shim->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(ShimFile));
    shim->path = nullptr;
    const int rc = disk->real->xOpen(disk->real, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK && shim->real->pMethods != nullptr) {
        // SQLite passes a null name for temporary files, and a std::string must not be built from
        // null.
        shim->path = new std::string(name != nullptr ? name : "");
        shim->base.pMethods = &kShimMethods;
    }
    return rc;
}

}  // namespace

NearlyFullDisk::NearlyFullDisk(std::string folder, std::int64_t capacity) {
    disk = new Disk;
    disk->real = sqlite3_vfs_find(nullptr);
    // Copying the whole struct keeps the real functions for deleting, path handling and the rest,
    // along with the private data they use.
    disk->shim = *disk->real;
    disk->shim.zName = "nearly-full-disk";
    disk->shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + disk->real->szOsFile;
    disk->shim.xOpen = shimOpen;
    // The copied link belongs to the real VFS's place in SQLite's list; registering sets a new
    // one.
    disk->shim.pNext = nullptr;
    disk->folder = std::move(folder);
    disk->capacity = capacity;
    // The 1 makes the shim the default, so code that opens a database without naming a VFS goes
    // through it.
    sqlite3_vfs_register(&disk->shim, 1);
}

NearlyFullDisk::~NearlyFullDisk() {
    // Unregistered before the delete, since SQLite's list still points into the Disk. The real VFS
    // then becomes the default again.
    sqlite3_vfs_unregister(&disk->shim);
    sqlite3_vfs_register(disk->real, 1);
    delete disk;
    disk = nullptr;
}

std::int64_t NearlyFullDisk::used() const {
    return folderBytes();
}

// Applies from the next check. A capacity below what is used removes nothing and only stops
// further growth.
void NearlyFullDisk::setCapacity(std::int64_t capacity) {
    disk->capacity = capacity;
}

// Counts refused attempts, both writes and index growth, so a retry adds to it again.
int NearlyFullDisk::refusals() const {
    return disk->refusals;
}
