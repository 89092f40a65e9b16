// The settings store under faults of the file and the device: damaged indexes, a full disk, a
// file-size limit, a read-only data folder and several processes on one folder.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>

#include "MediaTestSupport.h"
#include "NearlyFullDisk.h"
#include "engine/SettingsStore.h"

namespace {

using media_test::LogCapture;
using media_test::TempDir;

const std::map<std::string, std::string> kProgress = {
    {"world1day", "unlocked,2350,3,1*unlocked,0,0,2"},
    {"isworld2unlocked", "y"},
    {"music", "off"},
};

engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}

// Fills a store in dir through the store itself and closes it.
void seed(const std::string& dir) {
    ASSERT_TRUE(store().open(dir));
    for (const auto& [key, value] : kProgress) {
        store().setString(key, value);
    }
    store().close();
}

// Failed checks, one line each, for a child process to hand back.
struct Report {
    std::string failures;
    void check(bool ok, const std::string& what) {
        if (!ok) {
            failures += what + "\n";
        }
    }
    void progressReadable() {
        for (const auto& [key, value] : kProgress) {
            check(store().getString(key, "absent") == value, "cannot read " + key);
        }
    }
};

// Runs body in a child process (limits and identities are process-wide) and returns the
// failures it reported, or how it died.
std::string inChild(const std::function<void(Report&)>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        Report report;
        body(report);
        const ssize_t written = write(pipeEnds[1], report.failures.data(), report.failures.size());
        _exit(written == static_cast<ssize_t>(report.failures.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string failures;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        failures.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        failures += "child killed by signal " + std::to_string(WTERMSIG(status)) + "\n";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failures += "child failed\n";
    }
    return failures;
}

int countLines(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& line : lines) {
        n += line.find(part) != std::string::npos ? 1 : 0;
    }
    return n;
}

std::string rawQuery(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string answer = "no answer";
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

// The journal the file itself says it uses: SQLite keeps it in the header's write and read
// versions, 1 for the rollback journal, 2 for the log.
std::string journalInFile(const std::string& file) {
    const std::string header = media_test::readBytes(file).substr(0, 20);
    if (header.size() < 20) {
        return "no header";
    }
    return header[18] == 1 && header[19] == 1   ? "rollback"
           : header[18] == 2 && header[19] == 2 ? "log"
                                                : "unknown";
}

// A store written without the store's help, its rows given row ids from firstRowId on, in a
// rollback-journal file so that every page sits in the main file.
void writeRows(const std::string& file, int firstRowId) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string sql = "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);";
    int id = firstRowId;
    for (const auto& [key, value] : kProgress) {
        sql += "INSERT INTO settings (rowid, key, value) VALUES (" + std::to_string(id++) + ", '" +
               key + "', '" + value + "');";
    }
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

constexpr size_t kPage = 4096;

size_t indexPageOffset(const std::string& file) {
    const std::string root = rawQuery(
        file, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_settings_1'");
    return (std::stoul(root) - 1) * kPage;
}

// The key index points at row ids the table does not hold: every lookup fails as malformed.
void indexOfOtherRows(const std::string& file) {
    writeRows(file, 1);
    const std::string other = file + ".other";
    writeRows(other, 101);
    const size_t at = indexPageOffset(file);
    ASSERT_EQ(indexPageOffset(other), at);
    std::string bytes = media_test::readBytes(file);
    const std::string donor = media_test::readBytes(other);
    std::filesystem::remove(other);
    bytes.replace(at, kPage, donor.substr(at, kPage));
    media_test::writeBytes(file, bytes);
}

// The key index is an empty page: lookups find nothing, silently, and saves add duplicates.
void emptiedIndex(const std::string& file) {
    writeRows(file, 1);
    std::string bytes = media_test::readBytes(file);
    std::string empty(kPage, '\0');
    empty[0] = 0x0A;  // a leaf page of an index
    empty[5] = 0x10;  // its cell content starts at the page's end (4096)
    bytes.replace(indexPageOffset(file), kPage, empty);
    media_test::writeBytes(file, bytes);
}

struct IndexDamage {
    const char* what;
    void (*damage)(const std::string& file);
};

TEST(SettingsStoreFaults, DamagedIndexIsFoundAtOpenAndTheStoreRebuiltFromItsRows) {
    const IndexDamage cases[] = {
        {"index of rows that are not there", indexOfOtherRows},
        {"emptied index", emptiedIndex},
    };
    for (const IndexDamage& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = engine::SettingsStore::fileIn(dir.path());
        c.damage(file);
        const std::string damaged = media_test::readBytes(file);
        {
            LogCapture logs;
            ASSERT_TRUE(store().open(dir.path()));
            EXPECT_EQ(logs.lines.size(), 1u);
            EXPECT_EQ(countLines(logs.lines, "rebuilt with the 3 values"), 1);
            Report report;
            report.progressReadable();
            EXPECT_EQ(report.failures, "");
            store().setString("music", "on");
            store().close();
        }
        EXPECT_TRUE(media_test::readBytes(file + ".corrupt-1") == damaged);
        EXPECT_EQ(rawQuery(file, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM settings WHERE key = 'music'"), "1");
        EXPECT_EQ(rawQuery(file, "SELECT value FROM settings WHERE key = 'music'"), "on");
    }
}

// A file cut short after its table page (a copy that stopped, a disk that failed) no longer
// holds the key index the schema points at; the rows are all still in the table.
TEST(SettingsStoreFaults, StoreCutAfterItsTablePageIsRebuiltWithEveryRow) {
    TempDir dir;
    seed(dir.path());
    const std::string file = engine::SettingsStore::fileIn(dir.path());
    ASSERT_EQ(indexPageOffset(file), 2 * kPage);
    std::filesystem::resize_file(file, 2 * kPage);
    {
        LogCapture logs;
        ASSERT_TRUE(store().open(dir.path()));
        EXPECT_EQ(countLines(logs.lines, "rebuilt with the 3 values"), 1);
        Report report;
        report.progressReadable();
        EXPECT_EQ(report.failures, "");
        store().close();
    }
    EXPECT_EQ(rawQuery(file, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM settings"), "3");
}

// The index goes bad while the game runs: the first read that meets it rebuilds the store.
TEST(SettingsStoreFaults, CorruptionMetDuringASessionRebuildsTheStoreOnce) {
    TempDir dir;
    seed(dir.path());
    const std::string file = engine::SettingsStore::fileIn(dir.path());
    ASSERT_TRUE(store().open(dir.path()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    const std::string version = rawQuery(file, "PRAGMA schema_version");
    const std::string pointIndexAtTable =
        "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET rootpage = (SELECT rootpage FROM "
        "sqlite_schema WHERE name = 'settings') WHERE name = 'sqlite_autoindex_settings_1'; "
        "PRAGMA schema_version = " +
        std::to_string(std::stoi(version) + 1);
    ASSERT_EQ(sqlite3_exec(other, pointIndexAtTable.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    LogCapture logs;
    Report report;
    report.progressReadable();
    store().setString("sound", "off");
    EXPECT_EQ(store().getString("sound"), "off");
    EXPECT_EQ(report.failures, "");
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(countLines(logs.lines, "rebuilt with the 3 values"), 1);
    EXPECT_TRUE(store().isOpen());
    store().close();
    EXPECT_TRUE(std::filesystem::exists(file + ".corrupt-1"));
    EXPECT_EQ(rawQuery(file, "PRAGMA integrity_check"), "ok");
}

constexpr rlim_t kKiB = 1024;

struct DiskCase {
    const char* what;
    rlim_t fileSizeLimit;
    // A value larger than the limit leaves room for, written once the store is open.
    size_t lateValueSize;
    bool keptInFile;
    const char* logged;
};

// A file-size limit stands in for a nearly full disk: writes past it fail as they would with no
// space left, and the kernel's signal for it must not end the game.
TEST(SettingsStoreFaults, FullDiskFallsBackToTheRollbackJournalThenToMemory) {
    const DiskCase cases[] = {
        {"no room for the log's shared index", 16 * kKiB, 0, true, "rollback journal"},
        {"no room for any page", kKiB, 0, false, "cannot be saved"},
        {"room runs out during the session", 20 * kKiB, 32 * kKiB, false, "cannot be saved"},
    };
    for (const DiskCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        seed(dir.path());
        const std::string failures = inChild([&](Report& report) {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
            report.check(setrlimit(RLIMIT_FSIZE, &limit) == 0, "no limit");
            LogCapture logs;
            const bool inFile = store().open(dir.path());
            report.check(inFile == (c.keptInFile || c.lateValueSize > 0), "open answered wrong");
            report.progressReadable();
            const std::string late(c.lateValueSize > 0 ? c.lateValueSize : 10, 'x');
            store().setString("late", late);
            store().setString("sound", "off");
            report.check(store().getString("late") == late, "late value lost");
            report.check(store().getString("sound") == "off", "sound lost");
            report.progressReadable();
            report.check(countLines(logs.lines, c.logged) == 1,
                         "no single line: " + std::string(c.logged));
            report.check(logs.lines.size() <= 2, "more than one line per fallback");
            if (c.keptInFile) {
                const std::string journal =
                    journalInFile(engine::SettingsStore::fileIn(dir.path()));
                report.check(journal == "rollback",
                             "the line names the rollback journal, the file says " + journal);
            }
            store().close();
        });
        EXPECT_EQ(failures, "");
        ASSERT_TRUE(store().open(dir.path()));
        Report report;
        report.progressReadable();
        EXPECT_EQ(report.failures, "");
        EXPECT_EQ(store().getString("sound", "lost"), c.keptInFile ? "off" : "lost");
        store().close();
    }
}

struct NearlyFullCase {
    const char* what;
    // What the folder may hold once the store is open, from what it holds then (the file, the
    // log and its shared index) and the file's own size. A save of the 6000-byte value below
    // changes four pages: the log takes 16.5 KiB for it, the rollback journal about as much.
    std::int64_t (*capacity)(std::int64_t used, std::int64_t file);
    bool keptInFile;
    const char* logged;
};

// A disk with some kilobytes left opens the store with its log journal, whose shared index
// alone takes 32 KiB beside the file; the first save that the log cannot take goes to the
// rollback journal, which needs room only for the pages one save changes. With less room than
// even that, the session goes on in memory. Either line says the disk is full.
TEST(SettingsStoreFaults, SaveTheLogCannotTakeGoesToTheRollbackJournal) {
    const NearlyFullCase cases[] = {
        {"room for the rollback journal once the log's files are gone",
         [](std::int64_t used, std::int64_t) { return used + std::int64_t{6} * 1024; }, true,
         "uses a rollback journal"},
        {"no room for a journal of one page",
         [](std::int64_t, std::int64_t file) { return file + std::int64_t{4} * 1024; }, false,
         "cannot be saved"},
    };
    const std::string late(6000, 'x');
    for (const NearlyFullCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        seed(dir.path());
        {
            LogCapture logs;
            NearlyFullDisk disk(dir.path(), INT64_MAX);
            ASSERT_TRUE(store().open(dir.path()));
            disk.setCapacity(
                c.capacity(disk.used(), static_cast<std::int64_t>(std::filesystem::file_size(
                                            engine::SettingsStore::fileIn(dir.path())))));
            store().setString("late", late);
            store().setString("sound", "off");
            EXPECT_GT(disk.refusals(), 0);
            EXPECT_EQ(store().isOpen(), c.keptInFile);
            EXPECT_EQ(store().getString("late"), late);
            EXPECT_EQ(store().getString("sound"), "off");
            Report report;
            report.progressReadable();
            EXPECT_EQ(report.failures, "");
            EXPECT_EQ(logs.lines.size(), 1u);
            EXPECT_EQ(countLines(logs.lines, c.logged), 1);
            EXPECT_EQ(countLines(logs.lines, "database or disk is full"), 1);
            if (c.keptInFile) {
                EXPECT_EQ(journalInFile(engine::SettingsStore::fileIn(dir.path())), "rollback");
            }
            store().close();
        }
        ASSERT_TRUE(store().open(dir.path()));
        EXPECT_EQ(store().getString("late", "lost"), c.keptInFile ? late : "lost");
        EXPECT_EQ(store().getString("sound", "lost"), c.keptInFile ? "off" : "lost");
        Report report;
        report.progressReadable();
        EXPECT_EQ(report.failures, "");
        store().close();
    }
}

// A real small disk: a 200 KiB tmpfs, mounted in a mount namespace of the child's own, filled
// until 40 KiB are left. The log journal's shared index alone wants 32 KiB, and the switch to
// it fails part way, leaving what it wrote; the rollback journal must still save. Needs the
// right to mount (root in a container); skipped where there is none.
TEST(SettingsStoreFaults, FortyKilobytesLeftOnATmpfsStillSaveProgress) {
    TempDir dir;
    const std::string disk = dir.file("disk");
    std::filesystem::create_directories(disk);
    const std::string failures = inChild([&](Report& report) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=200k") != 0) {
            report.check(false, "skip: cannot mount a tmpfs here");
            return;
        }
        const auto freeBytes = [&] {
            struct statvfs room {};
            statvfs(disk.c_str(), &room);
            return static_cast<long long>(room.f_bavail) * static_cast<long long>(room.f_frsize);
        };
        {
            std::ofstream filler(disk + "/filler", std::ios::binary);
            const std::string block(1024, '\0');
            for (long long left = freeBytes() - 40LL * 1024; left >= 1024; left -= 1024) {
                filler.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
        }
        const std::string data = disk + "/data";
        for (int session = 1; session <= 2; ++session) {
            LogCapture logs;
            report.check(store().open(data), "session " + std::to_string(session) +
                                                 ": the store is not kept in its file");
            store().setString("world1day", "unlocked,3325,3," + std::to_string(session));
            report.check(store().flush(), "the save is not durable");
            store().close();
            report.check(countLines(logs.lines, "database or disk is full") == 1,
                         "no line names the full disk");
        }
        report.check(store().open(data), "the store does not open a third time");
        report.check(store().getString("world1day") == "unlocked,3325,3,2", "progress lost");
        store().close();
        umount(disk.c_str());
    });
    if (failures.starts_with("skip:")) {
        GTEST_SKIP() << failures;
    }
    EXPECT_EQ(failures, "");
}

// Another identity than root's, so that file modes hold for the child.
bool becomeUnprivileged() {
    return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

struct ReadOnlyCase {
    const char* what;
    // The file itself may be writable while its folder is not, so no journal can be made.
    mode_t fileMode;
    bool rollbackJournal;
};

void checkReadOnlyFolder(const ReadOnlyCase& c) {
    TempDir root;
    const std::string dir = root.file("data");
    seed(dir);
    const std::string file = engine::SettingsStore::fileIn(dir);
    if (c.rollbackJournal) {
        rawQuery(file, "PRAGMA journal_mode=DELETE");
    }
    const std::string before = media_test::readBytes(file);
    chmod(root.path().c_str(), 0755);
    chmod(file.c_str(), c.fileMode);
    chmod(dir.c_str(), 0555);

    const std::string failures = inChild([&](Report& report) {
        report.check(becomeUnprivileged(), "cannot drop root");
        LogCapture logs;
        report.check(!store().open(dir), "open claims the file holds the values");
        report.progressReadable();
        store().setString("music", "on");
        report.check(store().getString("music") == "on", "session value lost");
        report.check(!store().flush(), "flush claims success");
        report.check(logs.lines.size() == 1 && countLines(logs.lines, "cannot be saved") == 1,
                     "not one line saying progress cannot be saved");
        store().close();
    });
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(failures, "");
    EXPECT_TRUE(media_test::readBytes(file) == before);
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
}

TEST(SettingsStoreFaults, ReadOnlyDataFolderShowsTheProgressAndSaysOnceItCannotBeSaved) {
    const ReadOnlyCase cases[] = {
        {"read-only file", 0444, false},
        {"writable file, rollback journal", 0666, true},
        {"writable file, log journal", 0666, false},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.what);
        checkReadOnlyFolder(c);
    }
}

// Three processes add to one value at once; a read-change-write that another can split in two
// loses increments.
TEST(SettingsStoreFaults, ChangesFromSeveralProcessesAreNeverLost) {
    TempDir dir;
    seed(dir.path());
    constexpr int kProcesses = 3;
    constexpr int kChanges = 200;
    // Every child opens the store, then waits for the others so that their changes overlap.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(start[1]);
            int ok = store().open(dir.path()) ? 0 : 1;
            char go = 0;
            ok = read(start[0], &go, 1) == 0 ? ok : 3;
            for (int i = 0; i < kChanges && ok == 0; ++i) {
                const bool stored = store().update("count", "0", [](const std::string& current) {
                    return std::to_string(std::stoi(current) + 1);
                });
                ok = stored ? 0 : 2;
                // A pause between changes, as between two saves of a game: without it a process
                // can wait out its lock timeout behind the others' synced commits.
                usleep(500);
            }
            store().close();
            _exit(ok);
        }
        children.push_back(pid);
    }
    close(start[0]);
    usleep(200 * 1000);
    close(start[1]);
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getString("count"), std::to_string(kProcesses * kChanges));
    store().close();
}

TEST(SettingsStoreFaults, UpdateSeesTheDefaultForAnAbsentKeyInFileAndInMemory) {
    for (bool inFile : {true, false}) {
        TempDir dir;
        if (inFile) {
            ASSERT_TRUE(store().open(dir.path()));
        }
        std::string seen;
        EXPECT_TRUE(store().update("k", "start", [&](const std::string& current) {
            seen = current;
            return current + "+1";
        }));
        EXPECT_EQ(seen, "start");
        EXPECT_EQ(store().getString("k"), "start+1");
        store().close();
    }
}

}  // namespace
