// The pack the build generates: it passes the validator, through the command-line tool as
// content authors run it, and generating it again gives the same bytes.
#include "AssetList.h"
#include "ContentCheck.h"
#include "ScratchPack.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Tests the generated pack and the two command-line tools around it. A tool is started through the
// shell by run(), which returns its exit status and its printed text in a ToolRun, and paths go
// into the command through quoted(). One test calls the checker as a library on the build's pack,
// and others run the tools on that pack, on a damaged copy or with bad arguments. The last reads
// the game's sources and holds the file names found there against the tools' own lists.
struct ToolRun {
    int status;
    std::string output;
};

ToolRun run(const std::string& command) {
    // Standard error is joined to standard output, so messages and results come back in one text.
    // The unique_ptr closes the pipe if an exception leaves the function early.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    // A line longer than the buffer arrives in pieces that are joined again here. Reading to the
    // end before closing keeps the tool from being cut off while it still writes.
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    // release() gives up the pointer first, so the unique_ptr does not close the pipe a second
    // time.
    const int status = pipe ? pclose(pipe.release()) : -1;
    // A status of -1 means that the shell could not be started or did not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Single quotes keep spaces and $ in a path from being read by the shell. The path must not hold a
// single quote itself.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Reads in binary, so bytes compare exactly. A file that cannot be opened gives an empty string.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(GeneratedPack, PassesTheValidator) {
    std::string all;
    for (const auto& problem : content::checkContent(VELMORA_CONTENT_DIR)) {
        all += content::formatProblem(problem) + "\n";
    }
    EXPECT_EQ(all, "");
}

TEST(GeneratedPack, CommandLineCheckExitsZeroWhenCleanAndOneWithAProblem) {
    const std::string tool = VELMORA_CONTENT_CHECK;
    const ToolRun clean = run(tool + " " + quoted(VELMORA_CONTENT_DIR));
    EXPECT_EQ(clean.status, 0) << clean.output;
    EXPECT_EQ(clean.output, "content OK\n");

    // The damage is done to a scratch copy, since the other tests read the build's own pack.
    const ScratchPack pack("CommandLine");
    fs::remove(pack.file("nightLight.png"));
    const ToolRun broken = run(tool + " " + quoted(pack.folder()));
    EXPECT_EQ(broken.status, 1) << broken.output;
    // The whole output is compared, which also fixes the closing count line.
    EXPECT_EQ(broken.output, "480/nightLight.png: missing file\n1 problem(s) found\n");

    // Status 2 is for a command line the tool cannot follow, apart from 1 for problems in the
    // content.
    EXPECT_EQ(run(tool).status, 2);
}

TEST(GeneratedPack, RegeneratingGivesTheSameBytes) {
    const fs::path again = fs::path(VELMORA_SCRATCH_DIR) / "again";
    // Clears what an earlier, failed run may have left, or old files could pass for newly
    // generated ones.
    fs::remove_all(again);
    const ToolRun gen =
        run(std::string(VELMORA_CONTENT_GEN) + " --out " + quoted(again) + " --font " +
            quoted(VELMORA_PACK_FONT) + " --font-licence " + quoted(VELMORA_PACK_FONT_LICENCE));
    ASSERT_EQ(gen.status, 0) << gen.output;
    const fs::path first = fs::path(VELMORA_CONTENT_DIR) / "480";
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(first)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), first);
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not the bytes
        // of an image or sound.
        EXPECT_TRUE(contents(entry.path()) == contents(again / "480" / relative)) << relative;
        ++compared;
    }
    // Guards against a walk that finds little or nothing, which would pass without comparing the
    // pack.
    EXPECT_GE(compared, static_cast<int>(content::requiredFiles().size()));
    fs::remove_all(again);
}

// Both tools answer --help with their usage and exit 0, and refuse a command line they cannot
// follow with exit status 2 and one line naming the tool.
TEST(GeneratedPack, CommandLineToolsAnswerHelpAndRefuseWhatTheyCannotFollow) {
    const std::string check = VELMORA_CONTENT_CHECK;
    const std::string gen = VELMORA_CONTENT_GEN;
    const fs::path scratch = fs::path(VELMORA_SCRATCH_DIR) / "RefusedCommandLines";
    // The folder must start out empty, because the check at the end takes any file in it as
    // written by a refused command.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const std::string out = quoted(scratch);
    struct Case {
        const char* what;
        std::string command;
        int status;
        const char* firstWords;
    };
    const Case cases[] = {
        {"check help", check + " --help", 0, "usage: velmora-content-check"},
        {"check unknown flag", check + " --quick " + quoted(VELMORA_CONTENT_DIR), 2,
         "velmora-content-check: unknown option '--quick'"},
        {"check missing folder", check + " " + quoted(scratch / "nowhere"), 2,
         "velmora-content-check: no content folder at"},
        {"check no folder", check, 2, "velmora-content-check: expected one content folder"},
        {"check two folders", check + " a b", 2,
         "velmora-content-check: expected one content folder"},
        {"gen help", gen + " --help", 0, "usage: velmora-content-gen"},
        {"gen unknown flag", gen + " --out " + out + " --colour red", 2,
         "velmora-content-gen: unknown option '--colour'"},
        {"gen flag without value", gen + " --font", 2, "velmora-content-gen: --font needs a value"},
        {"gen missing flags", gen + " --out " + out, 2,
         "velmora-content-gen: --out, --font and --font-licence are all needed"},
        {"gen short preview", gen + " --preview " + quoted(VELMORA_CONTENT_DIR), 2,
         "velmora-content-gen: --preview needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun result = run(c.command);
        EXPECT_EQ(result.status, c.status) << result.output;
        // With a start position of 0, rfind tries the beginning of the text and nowhere else, so 0
        // means the output starts with these words.
        EXPECT_EQ(result.output.rfind(c.firstWords, 0), 0u) << result.output;
        // Help is left out, as its usage text may run over several lines.
        if (c.status == 2) {
            EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1)
                << result.output;
        }
    }
    // A refused command line writes nothing.
    EXPECT_TRUE(fs::is_empty(scratch));
    fs::remove_all(scratch);
}

// Every file name the game's sources spell out is one the content tools list (and so one the
// generator makes and the validator demands); a name given to a button must be listed as a
// button, so that its pressed image is made too.
TEST(GeneratedPack, ToolsListEveryFileTheGameNames) {
    const std::vector<std::string> required = content::requiredFiles();
    const std::set<std::string> listed(required.begin(), required.end());
    // The set is filled from two calls, so both must give the same container for the iterators to
    // belong together.
    const std::set<std::string> buttons(content::buttonImages().begin(),
                                        content::buttonImages().end());
    // Matches a string literal that is a file name from quote to quote; a name put together at run
    // time is not seen. The raw string needs the re delimiter because the pattern itself contains
    // a parenthesis followed by a quote.
    const std::regex fileName(R"re("([A-Za-z0-9_/.-]+\.(png|ogg|ttf|xml))")re");
    // [^;] crosses line breaks but not the end of the statement, and the lazy *? stops at the
    // call's first .png literal: AddButton(x, "a.png", "b.png") gives a.png as group 2.
    const std::regex buttonCall(R"re((AddButton|MakeButton)\([^;]*?"([A-Za-z0-9_/.-]+\.png)")re");
    int names = 0;
    std::string unlisted;
    for (const auto& entry : fs::recursive_directory_iterator(VELMORA_GAME_SOURCES)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") {
            continue;
        }
        const std::string text = contents(entry.path());
        const std::string where = entry.path().filename().string();
        for (std::sregex_iterator m(text.begin(), text.end(), fileName), end; m != end; ++m) {
            ++names;
            if (listed.count((*m)[1]) == 0) {
                // Gathers the misses instead of failing at the first, so one run shows the full
                // list.
                unlisted += where + ": " + (*m)[1].str() + " is not in the tools' list\n";
            }
        }
        for (std::sregex_iterator m(text.begin(), text.end(), buttonCall), end; m != end; ++m) {
            if (buttons.count((*m)[2]) == 0) {
                unlisted += where + ": " + (*m)[2].str() + " is a button the tools do not list\n";
            }
        }
    }
    // A wrong source folder or a pattern that no longer fits would leave nothing unlisted and
    // pass, so at least one name must have been found.
    EXPECT_GT(names, 0) << "no file names found under " << VELMORA_GAME_SOURCES;
    EXPECT_EQ(unlisted, "");
}

}  // namespace
