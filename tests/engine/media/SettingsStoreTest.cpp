/*
 * Tests what the settings store promises its callers: exact bytes back, defaults for absent keys,
 * values that outlast a session, and a fresh store when the file found is not one it can use. The
 * tests share the process-wide store, which the fixture's runtime leaves closed until a test opens
 * it on a folder. Persistence is shown by closing and opening again, so that values come from the
 * file. The damage tests prepare a file first, open the store on it, and compare the copy moved
 * aside with the bytes they had written.
 */
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

#include "MediaTestSupport.h"
#include "engine/Runtime.h"

namespace {

using media_test::LogCapture;
using media_test::TempDir;

// A fresh engine for every test, its store not yet opened; each test opens it where it says.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Closing first makes later reads come from the file. The assertion inside ends this helper
    // and not the calling test, which goes on with its own checks.
    void reopen() {
        store.close();
        ASSERT_TRUE(store.open(data.path()));
    }

    // Order matters: members are destroyed last to first, so the runtime closes the store before
    // its folder goes.
    TempDir data;
    engine::Runtime runtime_{engine::RuntimeOptions{}};
    engine::SettingsStore& store = engine::SettingsStore::instance();
};

TEST_F(SettingsStoreTest, ValuesOfAnyBytesRoundTripAndPersist) {
    // Lengths are given where a value holds zero bytes, since a plain literal would end at the
    // first one. The last value is larger than SQLite's biggest page of 65536 bytes, so it must
    // span several.
    const std::string values[] = {
        "",
        std::string("\0", 1),
        std::string("a\0b\0", 4),
        "\xff\xfe\x80\x01",
        "1,5000,3,1*0,0,0,2",
        std::string(100000, '\x7f'),
    };
    ASSERT_TRUE(store.open(data.path()));
    for (size_t i = 0; i < std::size(values); ++i) {
        store.setString("key" + std::to_string(i), values[i]);
    }
    // Round 0 reads in the session that wrote the values, round 1 after a reopen. The default is
    // "default", so the stored empty string cannot be mistaken for an absent key.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(values); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(store.getString("key" + std::to_string(i), "default"), values[i]);
        }
        reopen();
    }
}

TEST_F(SettingsStoreTest, AbsentKeyGivesTheDefault) {
    ASSERT_TRUE(store.open(data.path()));
    store.setString("music", "off");
    EXPECT_EQ(store.getString("sound", "on"), "on");
    // With no default given, an absent key reads as the empty string.
    EXPECT_EQ(store.getString("sound"), "");
    EXPECT_EQ(store.getString("music", "on"), "off");
}

TEST_F(SettingsStoreTest, LaterWriteReplacesTheValue) {
    ASSERT_TRUE(store.open(data.path()));
    store.setString("world1", "first");
    store.setString("world1", "second");
    reopen();
    EXPECT_EQ(store.getString("world1"), "second");
}

TEST_F(SettingsStoreTest, KeysAreExactAndCaseSensitive) {
    ASSERT_TRUE(store.open(data.path()));
    store.setString("Music", "off");
    // The empty string is a key like others and keeps its own value.
    store.setString("", "empty key");
    EXPECT_EQ(store.getString("music", "on"), "on");
    EXPECT_EQ(store.getString("Music"), "off");
    EXPECT_EQ(store.getString(""), "empty key");
}

TEST_F(SettingsStoreTest, MissingDataDirectoryIsCreated) {
    const std::string nested = data.file("a/b/c");
    ASSERT_TRUE(store.open(nested));
    store.setString("k", "v");
    // Succeeds because the store has a file; the same call in memory answers false, as the next
    // test shows.
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(std::filesystem::exists(engine::SettingsStore::fileIn(nested)));
}

TEST_F(SettingsStoreTest, BeforeOpenTheStoreLivesInMemory) {
    // The fixture's runtime was given no data directory, so nothing has opened the store yet.
    EXPECT_FALSE(store.isOpen());
    store.setString("k", std::string("v\0w", 3));
    EXPECT_EQ(store.getString("k"), std::string("v\0w", 3));
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(engine::SettingsStore::fileIn(data.path())));
}

// Each write is its own transaction: a process that dies without flushing or closing still
// leaves every completed write in the file.
TEST_F(SettingsStoreTest, WritesSurviveAProcessThatDiesWithoutClosing) {
    // The child leaves through _Exit, which runs no destructors or exit handlers, so nothing
    // closes the store for it. The parent opens its own store only afterwards, because an SQLite
    // connection must not be carried across a fork.
    EXPECT_EXIT(
        {
            engine::SettingsStore& child = engine::SettingsStore::instance();
            if (!child.open(data.path())) {
                // A code of its own tells a failed open from the expected exit with 0.
                std::_Exit(2);
            }
            child.setString("world1", "1,900,3,1");
            child.setString("music", "off");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(store.getString("world1"), "1,900,3,1");
    EXPECT_EQ(store.getString("music"), "off");
}

// One way to spoil a store. The function gets the path the store will use, in a folder that
// exists, and must leave the file there with no connection open on it.
struct DamageCase {
    const char* what;
    void (*damage)(const std::string& file);
};

constexpr const char* kGarbage = "this is not a database, just some text\n";

void writeGarbage(const std::string& file) {
    media_test::writeBytes(file, kGarbage);
}

// Lets the store write a real database, 200 values of 300 bytes or about 60000 bytes in all, so
// there are pages to ruin behind a genuine header.
void overwritePages(const std::string& file) {
    {
        engine::SettingsStore& store = engine::SettingsStore::instance();
        ASSERT_TRUE(store.open(std::filesystem::path(file).parent_path()));
        for (int i = 0; i < 200; ++i) {
            store.setString("key" + std::to_string(i), std::string(300, 'v'));
        }
        // The file is read and rewritten as plain bytes next, so the connection has to be gone by
        // then.
        store.close();
    }
    std::string bytes = media_test::readBytes(file);
    ASSERT_GT(bytes.size(), 8192u);
    // Keep the header so the file still claims to be a database; ruin the pages behind it.
    for (size_t i = 100; i < bytes.size(); ++i) {
        // SQLite's header takes bytes 0 to 99. Byte 100 gives the first page's type and becomes
        // 100 * 37 = 3700, whose low byte is 0x74, not a valid page type.
        bytes[i] = static_cast<char>((i * 37) & 0xFF);
    }
    media_test::writeBytes(file, bytes);
}

// A sound database with a table of the right name but without the key and value columns.
void foreignTable(const std::string& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A database whose objects are not exactly the store's table and key index, holding key0.
void withLayout(const std::string& file, const char* layout) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, layout, nullptr, nullptr, nullptr), SQLITE_OK) << layout;
    // The result is ignored because not every layout takes the row: SQLite refuses an insert into
    // a plain view.
    sqlite3_exec(db, "INSERT INTO settings (key, value) VALUES ('key0', 'v')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

// Ends with a semicolon so that a case can append a further statement.
constexpr const char* kStoreTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);";

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndReplacedByAnEmptyStore) {
    const DamageCase cases[] = {
        {"not a database", writeGarbage},
        {"pages overwritten", overwritePages},
        {"table of another layout", foreignTable},
        {"a view in place of the table",
         [](const std::string& f) {
             // Reads like the table, but cannot be written to.
             withLayout(f, "CREATE TABLE t (key, value); CREATE VIEW settings AS SELECT * FROM t");
         }},
        {"a trigger that does nothing",
         [](const std::string& f) {
             withLayout(f,
                        std::string(kStoreTable)
                            .append("CREATE TRIGGER t AFTER INSERT ON settings BEGIN SELECT 1; END")
                            .c_str());
         }},
        {"a trigger that deletes what is saved",
         [](const std::string& f) {
             // Fires on updates, so a row would vanish the moment its value was changed.
             withLayout(f, std::string(kStoreTable)
                               .append("CREATE TRIGGER t AFTER UPDATE ON settings BEGIN DELETE "
                                       "FROM settings WHERE key = new.key; END")
                               .c_str());
         }},
        {"a CHECK constraint",
         [](const std::string& f) {
             // The one-letter value of key0 passes this check, but "off" with its three characters
             // would not.
             withLayout(f,
                        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
                        "NULL CHECK (length(value) < 2))");
         }},
        {"an extra NOT NULL column",
         [](const std::string& f) {
             // The default lets inserts that name only key and value succeed, so the extra column
             // shows in the layout and not as an error.
             withLayout(f,
                        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
                        "NULL, owner TEXT NOT NULL DEFAULT 'x')");
         }},
        {"an extra index",
         [](const std::string& f) {
             withLayout(
                 f, std::string(kStoreTable).append("CREATE INDEX v ON settings (value)").c_str());
         }},
        {"a table without row ids",
         [](const std::string& f) {
             withLayout(f,
                        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
                        "NULL) WITHOUT ROWID");
         }},
        {"a second table",
         [](const std::string& f) {
             withLayout(f, std::string(kStoreTable).append("CREATE TABLE extra (x)").c_str());
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the copy moved aside gets number 1 every time.
        TempDir dir;
        const std::string file = engine::SettingsStore::fileIn(dir.path());
        c.damage(file);
        const std::string damaged = media_test::readBytes(file);

        LogCapture logs;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_FALSE(logs.lines.empty());
        EXPECT_TRUE(media_test::readBytes(file + ".corrupt-1") == damaged);
        // Several of these files do hold a key0 row; the replacement store starts without it.
        EXPECT_EQ(store.getString("key0", "none"), "none");

        // The replacement must be a working store: a value saved in it is still there after a
        // reopen.
        store.setString("music", "off");
        store.close();
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getString("music"), "off");
        // Closes before the folder goes and before the next case, whose damage function may open
        // this same store.
        store.close();
    }
}

TEST_F(SettingsStoreTest, EarlierDamagedCopiesAreKept) {
    const std::string file = engine::SettingsStore::fileIn(data.path());
    writeGarbage(file);
    ASSERT_TRUE(store.open(data.path()));
    store.close();
    // Spoils the replacement file too. Number 1 is taken by the first copy, so this one must
    // become number 2 and leave the first as it was.
    media_test::writeBytes(file, "second damage");
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(media_test::readBytes(file + ".corrupt-1"), kGarbage);
    EXPECT_EQ(media_test::readBytes(file + ".corrupt-2"), "second damage");
}

TEST_F(SettingsStoreTest, FolderInPlaceOfTheFileIsMovedAside) {
    const std::string file = engine::SettingsStore::fileIn(data.path());
    // The inner folder shows that the whole tree was moved, not just an empty directory recreated.
    std::filesystem::create_directories(file + "/inner");
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_TRUE(std::filesystem::is_directory(file + ".corrupt-1/inner"));
    store.setString("sound", "off");
    EXPECT_EQ(store.getString("sound"), "off");
}

// A store another process holds locked is busy, not damaged: it stays where it is.
TEST_F(SettingsStoreTest, LockedStoreIsLeftInPlace) {
    const std::string file = engine::SettingsStore::fileIn(data.path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The table and its row are committed before BEGIN EXCLUSIVE takes the lock. In SQLite's
    // default rollback-journal mode that lock keeps out readers as well as writers.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
                           "NULL); INSERT INTO settings VALUES ('music', 'off'); BEGIN EXCLUSIVE",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture logs;
    EXPECT_FALSE(store.open(data.path()));
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Once the lock is released the same file opens with its value, and a failed open does not
    // stand in the way of another.
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(store.getString("music"), "off");
}

}  // namespace
