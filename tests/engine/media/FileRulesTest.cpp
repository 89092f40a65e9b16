/*
 * Checks the rules for reading, creating and copying files around a folder. Two tables each place
 * something at the wanted path in a temporary folder, then compare the outcome with the expected
 * bytes or with part of an error text. Reading follows a link that stays inside the folder, while
 * writing refuses links altogether. Further tests cover devices, pack names, folder problems, long
 * paths, and copies interrupted by a timer signal.
 */
#include "engine/FileRules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MediaTestSupport.h"

namespace {

namespace fs = std::filesystem;
using media_test::TempDir;

// What may stand where a file is wanted, inside a folder "in" beside a folder "out".
struct StandingCase {
    const char* what;
    // Gets the temporary folder and the full path of "in/file", and puts the thing under test
    // there.
    std::function<void(const TempDir&, const std::string& file)> place;
    // Only a part of the message: the test searches for it inside the error.
    const char* error;  // nullptr: read
    // What a successful read must return; cases that expect an error leave it unused.
    const char* bytes = "bytes";
};

const StandingCase kStanding[] = {
    {"a regular file",
     [](const TempDir&, const std::string& f) { media_test::writeBytes(f, "bytes"); }, nullptr},
    {"an empty file", [](const TempDir&, const std::string& f) { media_test::writeBytes(f, ""); },
     nullptr, ""},
    {"nothing", [](const TempDir&, const std::string&) {}, "missing file"},
    {"a folder", [](const TempDir&, const std::string& f) { fs::create_directory(f); },
     "not a regular file: a folder"},
    {"a FIFO without a writer",
     [](const TempDir&, const std::string& f) { ::mkfifo(f.c_str(), 0600); },
     "not a regular file: a FIFO"},
    {"a link to a device",
     [](const TempDir&, const std::string& f) { fs::create_symlink("/dev/zero", f); },
     "links outside"},
    {"a link to a file out of the folder",
     [](const TempDir& t, const std::string& f) {
         media_test::writeBytes(t.file("out/secret"), "secret");
         fs::create_symlink(t.file("out/secret"), f);
     },
     "links outside"},
    {"a link that stays inside",
     [](const TempDir& t, const std::string& f) {
         media_test::writeBytes(t.file("in/real"), "bytes");
         // A relative target is resolved from the link's own folder, so this leads to in/real.
         fs::create_symlink("real", f);
     },
     nullptr},
    {"a file over the size limit",
     [](const TempDir&, const std::string& f) {
         media_test::writeBytes(f, "");
         // One byte past the limit must already be refused.
         fs::resize_file(f, engine::kMaxAssetFileBytes + 1);  // sparse: costs no disk
     },
     "larger than"},
};

TEST(FileRules, ReadingSaysWhatStandsInsteadOfARegularFile) {
    for (const StandingCase& c : kStanding) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir.file("in"));
        const std::string file = dir.file("in/file");
        c.place(dir, file);
        const engine::FileBytes read = engine::readFileInside(dir.file("in"), file);
        const std::string problem = engine::fileInsideProblem(dir.file("in"), file);
        if (c.error == nullptr) {
            // An optional without a value is not equal to an empty string, so the empty file still
            // has to count as read.
            EXPECT_EQ(read.bytes, std::string(c.bytes));
            EXPECT_EQ(problem, "");
            continue;
        }
        EXPECT_FALSE(read.bytes.has_value());
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // Asked first, the answer is the one a read would give (the size is left to the read).
        if (std::string(c.error) != "larger than") {
            EXPECT_EQ(problem, read.error);
        }
    }
}

TEST(FileRules, ADeviceIsNamedAndNotRead) {
    // /dev/zero never reaches an end, so the kind of file has to be settled before any attempt to
    // read it whole.
    const engine::FileBytes read = engine::readRegularFile("/dev/zero");
    EXPECT_FALSE(read.bytes.has_value());
    EXPECT_EQ(read.error, "not a regular file: a character device");
    // Lying inside the folder is not enough; the device is refused for what it is.
    EXPECT_EQ(engine::fileInsideProblem("/dev", "/dev/zero"), read.error);
}

TEST(FileRules, PackNamesThatClimbOutAreRefusedUnread) {
    TempDir dir;
    media_test::writeBytes(dir.file("480/a.xml"), "<a/>");
    // The file really exists, so "../secret" fails because of its name and not because nothing is
    // there.
    media_test::writeBytes(dir.file("secret"), "secret");
    EXPECT_EQ(engine::readPackFile(dir.file("480"), "./a.xml").bytes, "<a/>");
    for (const char* name : {"../secret", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        const engine::FileBytes read = engine::readPackFile(dir.file("480"), name);
        EXPECT_FALSE(read.bytes.has_value());
        EXPECT_EQ(read.error, "the name leaves the resource directory");
    }
}

TEST(FileRules, FolderProblemNamesWhatIsThere) {
    TempDir dir;
    media_test::writeBytes(dir.file("file"), "x");
    fs::create_directories(dir.file("folder"));
    EXPECT_EQ(engine::folderProblem(dir.file("folder")), "");
    EXPECT_EQ(engine::folderProblem(dir.file("nothing")), engine::kMissingFolder);
    // Here a regular file stands in the middle of the path, which counts as a missing folder too.
    EXPECT_EQ(engine::folderProblem(dir.file("file/480")), engine::kMissingFolder);
    EXPECT_EQ(engine::folderProblem(dir.file("file")), "not a folder: a regular file");
    // 300 characters exceed the 255 bytes that common Linux file systems allow for one name. This
    // is reported as an error of its own, not as a missing folder.
    EXPECT_EQ(engine::folderProblem(dir.file(std::string(300, 'a'))),
              "cannot open: File name too long");
}

// What stands where a screenshot goes, and whether it is written.
struct WriteCase {
    // Passed to createFileInside as a name relative to the folder "in".
    const char* name;
    std::function<void(const TempDir&)> place;
    const char* refusal;  // nullptr: written
};

const WriteCase kWrites[] = {
    {"new.png", [](const TempDir&) {}, nullptr},
    {"deep/er/new.png", [](const TempDir&) {}, nullptr},
    {"./again.png",
     [](const TempDir& t) { media_test::writeBytes(t.file("in/again.png"), "old bytes, longer"); },
     nullptr},
    {"inner.png",
     [](const TempDir& t) {
         // The target lies inside the folder, yet the link is refused: for writing it does not
         // matter where a link leads.
         media_test::writeBytes(t.file("in/real.png"), "old");
         fs::create_symlink("real.png", t.file("in/inner.png"));
     },
     "inner.png is a link"},
    {"kept.png",
     [](const TempDir& t) { fs::create_symlink(t.file("out/kept.png"), t.file("in/kept.png")); },
     "kept.png is a link"},
    {"sub/shot.png",
     [](const TempDir& t) { fs::create_directory_symlink(t.file("out"), t.file("in/sub")); },
     "sub is a link"},
    {"file/shot.png", [](const TempDir& t) { media_test::writeBytes(t.file("in/file"), "x"); },
     "file is not a folder"},
    {"folder.png", [](const TempDir& t) { fs::create_directories(t.file("in/folder.png")); },
     "not a regular file: a folder"},
    {"fifo.png", [](const TempDir& t) { ::mkfifo(t.file("in/fifo.png").c_str(), 0600); },
     "not a regular file: a FIFO"},
    {"../out/kept.png", [](const TempDir&) {}, "climbs out"},
    {"/tmp/x.png", [](const TempDir&) {}, "not a file name inside"},
    {"", [](const TempDir&) {}, "not a file name inside"},
};

TEST(FileRules, WritingInsideAFolderNeverGoesThroughALink) {
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.file("in"));
        // The witness outside the folder: a link and a climbing name in the table aim at it, and
        // its bytes are compared after each case.
        media_test::writeBytes(dir.file("out/kept.png"), "kept");
        c.place(dir);
        const engine::WritableFile file = engine::createFileInside(dir.file("in"), c.name);
        if (c.refusal == nullptr) {
            // Fatal, because the write and close below need a valid descriptor.
            ASSERT_GE(file.fd, 0) << file.error;
            EXPECT_EQ(::write(file.fd, "new", 3), 3);
            ::close(file.fd);
            // Equality also shows that an existing file is emptied first: "new" written over "old
            // bytes, longer" would otherwise keep the old tail.
            EXPECT_EQ(media_test::readBytes(dir.file("in/") + c.name), "new");
        } else {
            EXPECT_LT(file.fd, 0);
            // Marks a refusal by the rules, as opposed to a failure reported by the system, which
            // leaves it false.
            EXPECT_TRUE(file.refused);
            EXPECT_NE(file.error.find(c.refusal), std::string::npos) << file.error;
        }
        EXPECT_EQ(media_test::readBytes(dir.file("out/kept.png")), "kept");
        // Where "sub/shot.png" would land if the link "sub" were followed.
        EXPECT_FALSE(fs::exists(dir.file("out/shot.png")));
    }
}

TEST(FileRules, WritingIntoAFolderThatIsNotThereFailsWithoutRefusing) {
    TempDir dir;
    // The folder itself must already exist, although missing folders below it are created, as
    // "deep/er/new.png" shows.
    const engine::WritableFile file = engine::createFileInside(dir.file("none"), "a.png");
    EXPECT_LT(file.fd, 0);
    EXPECT_FALSE(file.refused);
    EXPECT_NE(file.error.find("No such file or directory"), std::string::npos) << file.error;
}

TEST(FileRules, LongPathsAreShownByTheirStartAndLength) {
    EXPECT_EQ(engine::shownPath("/short/path"), "/short/path");
    const std::string path(100000, 'a');
    const std::string shown = engine::shownPath(path);
    EXPECT_LT(shown.size(), 200u);
    EXPECT_NE(shown.find("(100000 bytes)"), std::string::npos) << shown;
}

// While it lives, SIGALRM fires every 50 microseconds into a handler installed without
// SA_RESTART, as libFuzzer's timer is: the kernel then ends a large copy part way with EINTR.
class FastAlarm {
public:
    FastAlarm() {
        // Value-initialised, so sa_flags is 0 and SA_RESTART stays off.
        struct sigaction action {};
        // Only an atomic add, since very little may be done inside a signal handler.
        action.sa_handler = [](int) { fired_.fetch_add(1, std::memory_order_relaxed); };
        sigemptyset(&action.sa_mask);
        // The handler goes in before the timer starts, because an unhandled SIGALRM ends the
        // process.
        sigaction(SIGALRM, &action, &previous_);
        // Repeat interval first, then the delay to the first signal; a zero delay would leave the
        // timer off.
        const itimerval every{{0, 50}, {0, 50}};
        setitimer(ITIMER_REAL, &every, nullptr);
    }
    ~FastAlarm() {
        const itimerval off{};
        // Stopped before the old handler returns, so that no further alarm is set off once the
        // default action may be back in place.
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &previous_, nullptr);
    }
    // A copy would stop the timer and restore the handler a second time when destroyed.
    FastAlarm(const FastAlarm&) = delete;
    FastAlarm& operator=(const FastAlarm&) = delete;

    static int fired() { return fired_.load(); }

private:
    static inline std::atomic<int> fired_{0};
    struct sigaction previous_ {};
};

TEST(FileRules, ACopyCutShortBySignalsIsMadeAgainWhole) {
    TempDir dir;
    std::string bytes(std::size_t{1} << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The pattern repeats every 251 bytes, which does not divide a power-of-two block size, so
        // a block lost or put in the wrong place changes the content.
        bytes[i] = static_cast<char>(i * 7 % 251);
    }
    media_test::writeBytes(dir.file("from"), bytes);
    std::vector<std::string> problems;
    {
        // The inner scope stops the alarm before the results are checked.
        const FastAlarm alarm;
        for (int copy = 0; copy < 40; ++copy) {
            problems.push_back(engine::copyFileOver(dir.file("from"), dir.file("to")));
        }
        // Without a single signal during the copies the test would prove nothing.
        ASSERT_GT(FastAlarm::fired(), 0);
    }
    for (const std::string& problem : problems) {
        EXPECT_EQ(problem, "");
    }
    // Compared inside EXPECT_TRUE so that a failure does not print a mebibyte of bytes.
    EXPECT_TRUE(media_test::readBytes(dir.file("to")) == bytes);
}

TEST(FileRules, ACopyFromAMissingFileSaysWhy) {
    TempDir dir;
    const std::string problem = engine::copyFileOver(dir.file("none"), dir.file("to"));
    EXPECT_NE(problem.find("No such file or directory"), std::string::npos) << problem;
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(fs::exists(dir.file("to")));
}

}  // namespace
