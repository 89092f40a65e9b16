/*
 * Checks how engine::FileUtils turns a resource name into a path below the asset folder, and how
 * it reads and probes files there. FileUtils is one shared instance, so the fixture points it at a
 * temporary folder with "480" as resource directory and sets "." and "" again afterwards. Log
 * lines are part of what is tested: a refused name or a failed read leaves one line, while exists
 * stays silent.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include "MediaTestSupport.h"

namespace {

using media_test::LogCapture;
using media_test::TempDir;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.setAssetRoot(assets.path());
        files.setResourceDirectory("480");
    }
    void TearDown() override {
        files.setAssetRoot(".");
        files.setResourceDirectory("");
    }

    TempDir assets;
    engine::FileUtils& files = engine::FileUtils::instance();
};

struct NameCase {
    const char* name;
    const char* relative;  // nullptr: refused
};

// "a/b/../../c.png" goes two folders down and two up, so it ends as "c.png"; "a/../../x" climbs
// one above the root and is refused. "../480/a.png" is refused too, although it would lead back
// inside.
TEST_F(FileUtilsTest, NamesStayInsideTheResourceRoot) {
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
            ASSERT_EQ(logs.lines.size(), 1u);
            EXPECT_NE(logs.lines[0].find(std::string("\"") + c.name + "\""), std::string::npos);
        } else {
            EXPECT_EQ(full, assets.path() + "/480/" + c.relative);
            EXPECT_TRUE(logs.lines.empty());
        }
    }
}

TEST_F(FileUtilsTest, NameWithNulByteIsRefused) {
    LogCapture logs;
    // The length 14 counts 5 characters, the NUL and 8 more; without it the view would end at the
    // NUL and be the plain name "a.png".
    EXPECT_EQ(files.fullPathFor(std::string_view("a.png\0/../../x", 14)), "");
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST_F(FileUtilsTest, ResourceRootIsAssetFolderPlusResourceDirectory) {
    EXPECT_EQ(files.resourceRoot(), assets.path() + "/480");
    files.setResourceDirectory("");
    EXPECT_EQ(files.fullPathFor("x.png"), assets.path() + "/x.png");
}

TEST_F(FileUtilsTest, ReadAllIsBinarySafe) {
    std::string bytes;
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
    // Asserted before the value is used, since dereferencing an empty optional is undefined.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->empty());
}

TEST_F(FileUtilsTest, ReadAllOfMissingOrRefusedNameLogsOnce) {
    for (const char* name : {"nothing/here.xml", "../outside.xml", "/etc/hostname"}) {
        SCOPED_TRACE(name);
        LogCapture logs;
        EXPECT_FALSE(files.readAll(name).has_value());
        EXPECT_EQ(logs.lines.size(), 1u);
    }
}

TEST_F(FileUtilsTest, ExistsOnlyForRegularFilesInsideTheRoot) {
    media_test::writeBytes(assets.file("480/a.png"), "x");
    // Does exist, one folder above "480", so the false below comes from the name and not from a
    // missing file.
    media_test::writeBytes(assets.file("outside.png"), "x");
    std::filesystem::create_directories(assets.file("480/folder"));
    LogCapture logs;
    EXPECT_TRUE(files.exists("a.png"));
    EXPECT_FALSE(files.exists("folder"));
    EXPECT_FALSE(files.exists("missing.png"));
    EXPECT_FALSE(files.exists("../outside.png"));
    EXPECT_TRUE(logs.lines.empty());
}

}  // namespace
