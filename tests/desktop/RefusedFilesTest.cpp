// The programs pointed at what they must not read or write: a FIFO, a device, a link out of the
// pack or the screenshot folder, a file over the size limit, a folder they may not search, a
// name too long for the system. Each refuses at once with a line naming the program and the
// reason, and exit status 2: nothing waits, nothing grows, nothing ends in an exception.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kVelmora = VELMORA_PROGRAM;
const std::string kSolver = VELMORA_SOLVER;
const std::string kCheck = VELMORA_CONTENT_CHECK;
const std::string kGen = VELMORA_CONTENT_GEN;

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own for each case, with a private copy of the generated pack in pack/
// (resources and stored drives) that the case may break.
class Scratch {
public:
    explicit Scratch(const std::string& name)
        : folder_(fs::path(VELMORA_SCRATCH_DIR) / "refused-files" / name) {
        std::error_code ignored;
        fs::permissions(folder_ / "pack", fs::perms::owner_all, ignored);
        fs::permissions(folder_ / "pack" / "solutions", fs::perms::owner_all, ignored);
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "outside");
        fs::copy(VELMORA_TEST_CONTENT, folder_ / "pack", fs::copy_options::recursive);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::permissions(pack(), fs::perms::owner_all, ignored);
        fs::permissions(pack() / "solutions", fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }
    fs::path path(const std::string& name) const { return folder_ / name; }
    fs::path pack() const { return folder_ / "pack"; }
    fs::path level1() const { return pack() / "480" / "levelXMLFiles" / "level1.xml"; }
    fs::path drive() const { return pack() / "solutions" / "1-1-day.script"; }
    // `file` replaced by a FIFO, a link, a folder or an oversized file.
    std::string fifo(const fs::path& file) const {
        fs::remove(file);
        EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
        return file.string();
    }
    std::string link(const fs::path& file, const fs::path& target) const {
        fs::remove(file);
        fs::create_symlink(target, file);
        return file.string();
    }
    std::string oversized(const fs::path& file) const {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "0 quit\n";
        fs::resize_file(file, std::size_t{33} * 1024 * 1024);
        return file.string();
    }
    std::string locked(const fs::path& folder) const {
        fs::permissions(folder, fs::perms::none);
        return folder.string();
    }
    // A path whose last component is longer than any file system takes.
    std::string longComponent() const { return (folder_ / std::string(300, 'a')).string(); }

private:
    fs::path folder_;
};

// A path of 100,000 bytes.
std::string longPath() {
    std::string path;
    while (path.size() < 100000) {
        path += "/aaaaaaaa";
    }
    return path;
}

std::vector<std::string> headless(const Scratch& s, std::vector<std::string> more) {
    std::vector<std::string> arguments = {kVelmora,  "--headless", "--size",
                                          "480x320", "--data-dir", s.path("data").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

struct Case {
    const char* name;
    // Breaks the scratch folder and gives the command line that meets it.
    std::function<std::vector<std::string>(const Scratch&)> arrange;
    int status;
    const char* said;            // the refusal's line holds this
    bool permissions = false;    // the case needs a user whom permissions bind
    bool startsTheGame = false;  // the game's own log lines may come before the refusal
};

const Case kCases[] = {
    // Scripts and recordings: regular files under the size limit only.
    {"ScriptIsAFifo",
     [](const Scratch& s) {
         return headless(s, {"--script", s.fifo(s.path("a.script"))});
     },
     2, "a.script: not a regular file: a FIFO"},
    {"ScriptIsADevice",
     [](const Scratch& s) {
         return headless(s, {"--script", "/dev/zero"});
     },
     2, "/dev/zero: not a regular file: a character device"},
    {"ScriptOverTheSizeLimit",
     [](const Scratch& s) {
         return headless(s, {"--script", s.oversized(s.path("b.script"))});
     },
     2, "larger than"},
    {"RecordingIsADevice",
     [](const Scratch& s) {
         return headless(s, {"--replay", "/dev/zero"});
     },
     2, "not a regular file: a character device"},
    // Stored drives: the pack's rules.
    {"StoredDriveLinksOutOfThePack",
     [](const Scratch& s) {
         s.link(s.drive(), "/etc/passwd");
         return headless(s, {"--assets", s.pack().string(), "--solution", "1-1"});
     },
     2, "links outside"},
    {"StoredDriveIsAFifo",
     [](const Scratch& s) {
         s.fifo(s.drive());
         return headless(s, {"--assets", s.pack().string(), "--solution", "1-1"});
     },
     2, "not a regular file: a FIFO"},
    {"StoredDrivesNotSearchable",
     [](const Scratch& s) {
         s.locked(s.pack() / "solutions");
         return headless(s, {"--assets", s.pack().string(), "--solution", "1-1"});
     },
     2, "Permission denied", true},
    // The content folder.
    {"AssetsWithALongComponent",
     [](const Scratch& s) {
         return headless(s, {"--assets", s.longComponent()});
     },
     2, "File name too long"},
    {"AssetsOfAHundredThousandBytes",
     [](const Scratch& s) {
         return headless(s, {"--assets", longPath()});
     },
     2, "File name too long"},
    {"AssetsNotSearchable",
     [](const Scratch& s) {
         return headless(s, {"--assets", s.locked(s.pack())});
     },
     2, "Permission denied", true},
    // A level of the pack: what stands in its place is named.
    {"LevelIsAFifo",
     [](const Scratch& s) {
         s.fifo(s.level1());
         return headless(s, {"--assets", s.pack().string(), "--level", "1-1"});
     },
     2, "levelXMLFiles/level1.xml: not a regular file: a FIFO"},
    {"LevelIsAFolder",
     [](const Scratch& s) {
         fs::remove(s.level1());
         fs::create_directory(s.level1());
         return headless(s, {"--assets", s.pack().string(), "--level", "1-1"});
     },
     2, "levelXMLFiles/level1.xml: not a regular file: a folder"},
    {"LevelLinksToADevice",
     [](const Scratch& s) {
         s.link(s.level1(), "/dev/zero");
         return headless(s, {"--assets", s.pack().string(), "--level", "1-1"});
     },
     2, "levelXMLFiles/level1.xml: links outside"},
    // A level that is there but does not load ends a headless run with its reason.
    {"LevelThatDoesNotLoad",
     [](const Scratch& s) {
         std::ofstream(s.level1(), std::ios::binary | std::ios::trunc) << "<levels/>\n";
         return headless(s, {"--assets", s.pack().string(), "--level", "1-1", "--frames", "20"});
     },
     2,
     "velmora: world 1, day, level 1: cannot open levelXMLFiles/level1.xml: the file has no "
     "\"level\" element",
     false, true},
    // Screenshots: never through a link, neither the file nor a folder on the way.
    {"ScreenshotIsALinkOut",
     [](const Scratch& s) {
         fs::create_directories(s.path("shots"));
         std::ofstream(s.path("outside/kept.txt")) << "kept\n";
         s.link(s.path("shots/shot.png"), s.path("outside/kept.txt"));
         return headless(s, {"--screenshot-dir", s.path("shots").string(), "--frames", "5",
                             "--screenshot-at", "2:shot.png"});
     },
     2, "velmora: refused the screenshot ", false, true},
    {"ScreenshotFolderIsALinkOut",
     [](const Scratch& s) {
         fs::create_directories(s.path("shots"));
         s.link(s.path("shots/sub"), s.path("outside"));
         return headless(s, {"--screenshot-dir", s.path("shots").string(), "--frames", "5",
                             "--screenshot-at", "2:sub/shot.png"});
     },
     2, "sub is a link", false, true},
    // The solver's replays and content folder.
    {"SolverReplayIsADevice",
     [](const Scratch& s) {
         return std::vector<std::string>{
             kSolver, "--content", s.pack().string(), "--replay", "/dev/zero", "--level", "1-1"};
     },
     2, "velmora-solver: cannot read /dev/zero: not a regular file: a character device"},
    {"SolverReplayIsAFifo",
     [](const Scratch& s) {
         return std::vector<std::string>{
             kSolver,   "--content", s.pack().string(), "--replay", s.fifo(s.path("c.script")),
             "--level", "1-1"};
     },
     2, "not a regular file: a FIFO"},
    {"SolverContentWithALongComponent",
     [](const Scratch& s) {
         return std::vector<std::string>{kSolver,    "--content",        s.longComponent(),
                                         "--replay", s.drive().string(), "--level",
                                         "1-1"};
     },
     2, "File name too long"},
    {"SolverContentOfAHundredThousandBytes",
     [](const Scratch&) {
         return std::vector<std::string>{kSolver, "--content", longPath(), "--only", "1-1"};
     },
     2, "File name too long"},
    // The content tools.
    {"CheckOnAFolderItCannotRead",
     [](const Scratch& s) {
         return std::vector<std::string>{kCheck, s.locked(s.pack())};
     },
     2, "Permission denied", true},
    {"CheckWithALongComponent",
     [](const Scratch& s) {
         return std::vector<std::string>{kCheck, s.longComponent()};
     },
     2, "File name too long"},
    {"GeneratorIntoAFile",
     [](const Scratch&) {
         return std::vector<std::string>{kGen,
                                         "--out",
                                         "/etc/passwd",
                                         "--font",
                                         VELMORA_PACK_FONT,
                                         "--font-licence",
                                         VELMORA_PACK_FONT_LICENCE};
     },
     2, "velmora-content-gen: cannot write the pack into /etc/passwd: "},
    {"GeneratorIntoALongPath",
     [](const Scratch&) {
         return std::vector<std::string>{kGen,
                                         "--out",
                                         longPath(),
                                         "--font",
                                         VELMORA_PACK_FONT,
                                         "--font-licence",
                                         VELMORA_PACK_FONT_LICENCE};
     },
     2, "File name too long"},
    {"PreviewOfAFifoLevel",
     [](const Scratch& s) {
         s.fifo(s.level1());
         return std::vector<std::string>{kGen, "--preview", s.pack().string(), "1",
                                         s.path("preview.png").string()};
     },
     1,
     "velmora-content-gen: cannot preview that level: levelXMLFiles/level1.xml: not a "
     "regular file: a FIFO"},
};

// A failing case is named, not dumped as bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class RefusedFiles : public ::testing::TestWithParam<Case> {};

TEST_P(RefusedFiles, RefusedAtOnceWithTheReason) {
    const Case& c = GetParam();
    if (c.permissions && ::geteuid() == 0) {
        GTEST_SKIP() << "runs as root, whom folder permissions do not stop";
    }
    const Scratch scratch(c.name);
    const std::string passwd = readText("/etc/passwd");
    const ProgramRun run = runProgram(c.arrange(scratch));
    ASSERT_FALSE(run.timedOut) << "still running after a minute:\n" << run.err;
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    if (!c.startsTheGame) {
        // One line, nothing of what was refused echoed.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(run.err.find("root:"), std::string::npos) << run.err;
    EXPECT_EQ(readText("/etc/passwd"), passwd);
    // Nothing written through a link.
    if (fs::exists(scratch.path("outside/kept.txt"))) {
        EXPECT_EQ(readText(scratch.path("outside/kept.txt")), "kept\n");
    }
    EXPECT_FALSE(fs::exists(scratch.path("outside/shot.png")));
}

INSTANTIATE_TEST_SUITE_P(Inputs, RefusedFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
