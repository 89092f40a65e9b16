/*
 * Checks how engine::FileUtils turns asset names into paths under a resource root and reads the
 * files found there. Each test works on real files in its own temporary folder, with the engine's
 * root set to the 480 directory inside it. Names are first tested as plain text, then against the
 * disk, where links, a FIFO, folders and an oversized file stand under an ordinary name.
 * LogCapture counts log lines beside the results, because how often a refusal is reported is part
 * of what is tested.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "engine/AssetFiles.h"
#include "engine/FileRules.h"
#include "engine/Runtime.h"

#include "MediaTestSupport.h"

namespace {

using media_test::LogCapture;
using media_test::TempDir;

// A temporary asset folder with a 480 resource directory, in a fresh engine for every test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { runtime_ = media_test::freshEngineOn(assets.path()); }
    void TearDown() override { runtime_.reset(); }

    TempDir assets;
    std::unique_ptr<engine::Runtime> runtime_;
    // Bound when the fixture is constructed, before SetUp builds the engine, so the tests rely on
    // instance() giving the same object before and after.
    engine::FileUtils& files = engine::FileUtils::instance();
};

// One asset name and the path expected for it below the 480 directory.
struct NameCase {
    const char* name;
    const char* relative;  // nullptr: refused
};

TEST_F(FileUtilsTest, NamesStayInsideTheResourceRoot) {
    // Dot segments are resolved by depth: "a/b/../../c.png" goes down two and up two, leaving
    // "c.png", while "a/../../x" goes down one and up two and is refused. A "." adds no depth, so
    // "a/./../../x" is refused as well. "../480/a.png" would land back in the root, but it leaves
    // it on the way. "a/.." names the root itself, not a file in it.
    const NameCase cases[] = {
        {"fonts/mistral.ttf", "fonts/mistral.ttf"},
        {"a.png", "a.png"},
        {"./sound/crash.ogg", "sound/crash.ogg"},
        {"levelTexture//tree.png", "levelTexture/tree.png"},
        {"a/../b.png", "b.png"},
        {"a/b/../../c.png", "c.png"},
        {"/etc/passwd", nullptr},
        {"..", nullptr},
        {"../480/a.png", nullptr},
        {"a/../../x", nullptr},
        {"a/./../../x", nullptr},
        {"a/..", nullptr},
        {"", nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        const std::string full = files.fullPathFor(c.name);
        if (c.relative == nullptr) {
            EXPECT_EQ(full, "");
            // An ASSERT, since the next line indexes the first entry.
            ASSERT_EQ(logs.lines.size(), 1u);
            // The log line has to quote the name exactly as it was asked for, not a tidied form.
            EXPECT_NE(logs.lines[0].find(std::string("\"") + c.name + "\""), std::string::npos);
        } else {
            EXPECT_EQ(full, assets.path() + "/480/" + c.relative);
            EXPECT_TRUE(logs.lines.empty());
        }
    }
}

TEST_F(FileUtilsTest, NameWithNulByteIsRefused) {
    LogCapture logs;
    // The explicit length of 14 keeps the bytes after the NUL in the view: 5 for "a.png", 1 for
    // the NUL and 8 for the rest. Built from the literal alone, the view would end at "a.png",
    // which is a valid name.
    EXPECT_EQ(files.fullPathFor(std::string_view("a.png\0/../../x", 14)), "");
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST_F(FileUtilsTest, ResourceRootIsAssetFolderPlusResourceDirectory) {
    EXPECT_EQ(files.resourceRoot(), assets.path() + "/480");
    files.setResourceDirectory("");
    // The file now sits directly under the asset folder, joined by a single slash.
    EXPECT_EQ(files.fullPathFor("x.png"), assets.path() + "/x.png");
}

TEST_F(FileUtilsTest, ReadAllIsBinarySafe) {
    std::string bytes;
    // Covers each byte value four times, so a read that stops at a NUL or translates line ends
    // would change the result.
    for (int round = 0; round < 4; ++round) {
        for (int b = 0; b < 256; ++b) {
            bytes += static_cast<char>(b);
        }
    }
    bytes += std::string(40000, '\0');  // more than one read buffer
    media_test::writeBytes(assets.file("480/data/blob.bin"), bytes);

    const std::optional<std::string> read = files.readAll("data/blob.bin");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, bytes);
}

TEST_F(FileUtilsTest, ReadAllOfEmptyFileIsEmptyNotMissing) {
    media_test::writeBytes(assets.file("480/empty.txt"), "");
    const std::optional<std::string> read = files.readAll("empty.txt");
    // An empty file must give a string of length zero, which callers can tell apart from the
    // nullopt of a failed read.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->empty());
}

TEST_F(FileUtilsTest, ReadAllOfMissingOrRefusedNameLogsOnce) {
    // One name is absent, one climbs out of the root and one is absolute. They fail at different
    // stages, yet each must be reported exactly once.
    for (const char* name : {"nothing/here.xml", "../outside.xml", "/etc/hostname"}) {
        SCOPED_TRACE(name);
        LogCapture logs;
        EXPECT_FALSE(files.readAll(name).has_value());
        EXPECT_EQ(logs.lines.size(), 1u);
    }
}

TEST_F(FileUtilsTest, ExistsOnlyForRegularFilesInsideTheRoot) {
    media_test::writeBytes(assets.file("480/a.png"), "x");
    // This file really is on disk, so the false for "../outside.png" below comes from the root
    // rule and not from a missing file.
    media_test::writeBytes(assets.file("outside.png"), "x");
    std::filesystem::create_directories(assets.file("480/folder"));
    LogCapture logs;
    EXPECT_TRUE(files.exists("a.png"));
    EXPECT_FALSE(files.exists("folder"));
    EXPECT_FALSE(files.exists("missing.png"));
    EXPECT_FALSE(files.exists("../outside.png"));
    // Unlike readAll, exists treats a negative answer as normal and logs nothing, even for a name
    // outside the root.
    EXPECT_TRUE(logs.lines.empty());
}

// One obstacle to put where the level file is expected. `place` gets the asset folder and the full
// path of level7.xml; the last case ignores that path and swaps the parent folder instead.
struct PlacedCase {
    const char* what;
    std::function<void(const TempDir& assets, const std::string& file)> place;
};

// What a hostile or broken pack may hold under an asset's name. Each is refused with one log
// line and nothing read: reading /dev/zero never ends, a FIFO without a writer blocks for ever.
TEST_F(FileUtilsTest, OnlyRegularFilesInsideTheRootAreRead) {
    const PlacedCase cases[] = {
        {"link to /dev/zero",
         [](const TempDir&, const std::string& file) {
             std::filesystem::create_symlink("/dev/zero", file);
         }},
        {"FIFO", [](const TempDir&, const std::string& file) { ::mkfifo(file.c_str(), 0600); }},
        {"folder",
         [](const TempDir&, const std::string& file) { std::filesystem::create_directory(file); }},
        {"link to a file outside the root",
         [](const TempDir& root, const std::string& file) {
             media_test::writeBytes(root.file("secret.xml"), "<level/>");
             std::filesystem::create_symlink(root.file("secret.xml"), file);
         }},
        {"link to a folder outside the root, file under it",
         [](const TempDir& root, const std::string&) {
             media_test::writeBytes(root.file("elsewhere/level7.xml"), "<level/>");
             // std::filesystem::remove deletes a directory only when it is empty, which holds here
             // because the loop has just created it.
             std::filesystem::remove(root.file("480/levelXMLFiles"));
             std::filesystem::create_directory_symlink(root.file("elsewhere"),
                                                       root.file("480/levelXMLFiles"));
         }},
    };
    for (const PlacedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left. remove_all deletes a symlink itself and does not
        // follow it, so a linked target outside 480 needs its own removal.
        std::filesystem::remove_all(assets.file("480"));
        std::filesystem::remove_all(assets.file("elsewhere"));
        std::filesystem::create_directories(assets.file("480/levelXMLFiles"));
        c.place(assets, assets.file("480/levelXMLFiles/level7.xml"));
        LogCapture logs;
        EXPECT_FALSE(files.readAll("levelXMLFiles/level7.xml").has_value());
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("level7.xml"), std::string::npos) << logs.lines[0];
        // Asked after the log count was checked, so only readAll's line is counted above.
        EXPECT_FALSE(files.exists("levelXMLFiles/level7.xml"));
    }
}

TEST_F(FileUtilsTest, FileOverTheSizeLimitIsNotRead) {
    const std::string file = assets.file("480/levelXMLFiles/level7.xml");
    // resize_file needs an existing file, so an empty one is written first and then stretched to
    // one byte over the limit.
    media_test::writeBytes(file, "");
    std::filesystem::resize_file(file, engine::kMaxAssetFileBytes + 1);  // sparse: costs no disk
    LogCapture logs;
    EXPECT_FALSE(files.readAll("levelXMLFiles/level7.xml").has_value());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("larger than"), std::string::npos) << logs.lines[0];
}

TEST_F(FileUtilsTest, LinksThatStayInsideTheRootAreFollowed) {
    media_test::writeBytes(assets.file("480/levelXMLFiles/level1.xml"), "<level/>");
    // The relative target is resolved from the link's own folder, so it points at level1.xml
    // beside it.
    std::filesystem::create_symlink("level1.xml", assets.file("480/levelXMLFiles/level2.xml"));
    LogCapture logs;
    // The optional is compared with the text directly; a failed read would be unequal.
    EXPECT_EQ(files.readAll("levelXMLFiles/level2.xml"), "<level/>");
    EXPECT_TRUE(logs.lines.empty());
}

// The root check has to compare resolved paths on both sides. If only the file were resolved, it
// would lie under "real" while the root still read "linked", and each asset would be refused.
TEST_F(FileUtilsTest, ARootReachedThroughALinkStillHoldsItsFiles) {
    media_test::writeBytes(assets.file("real/480/a.xml"), "<a/>");
    std::filesystem::create_directory_symlink(assets.file("real"), assets.file("linked"));
    files.setAssetRoot(assets.file("linked"));
    EXPECT_EQ(files.readAll("a.xml"), "<a/>");
    // The returned path keeps the root as it was given, with the link unresolved.
    EXPECT_EQ(files.fullPathFor("a.xml"), assets.file("linked/480/a.xml"));
}

}  // namespace
