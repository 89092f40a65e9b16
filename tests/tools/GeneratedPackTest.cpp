// The pack the build generates: it passes the validator, through the command-line tool as
// content authors run it, and generating it again gives the same bytes.
#include "AssetList.h"
#include "ContentCheck.h"
#include "ScratchPack.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string output;
};

ToolRun run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    const int status = pipe ? pclose(pipe.release()) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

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

    const ScratchPack pack("CommandLine");
    fs::remove(pack.file("nightLight.png"));
    const ToolRun broken = run(tool + " " + quoted(pack.folder()));
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_EQ(broken.output, "480/nightLight.png: missing file\n1 problem(s) found\n");

    EXPECT_EQ(run(tool).status, 2);
}

TEST(GeneratedPack, RegeneratingGivesTheSameBytes) {
    const fs::path again = fs::path(VELMORA_SCRATCH_DIR) / "again";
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
        EXPECT_TRUE(contents(entry.path()) == contents(again / "480" / relative)) << relative;
        ++compared;
    }
    EXPECT_GE(compared, static_cast<int>(content::requiredFiles().size()));
    fs::remove_all(again);
}

}  // namespace
