// velmora-content-check <content folder>: one line per problem, exit status 1 on any; 2 when the
// command line or the folder itself is wrong.
#include "ContentCheck.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/CommandLine.h"

namespace {

constexpr const char* kUsage =
    "usage: velmora-content-check <folder holding the resource directory 480>\n"
    "Checks every file the game loads from the content pack; one line per problem.\n"
    "Exit status: 0 all good, 1 problems found, 2 bad command line or no such folder.\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    engine::CommandLine line("velmora-content-check", kUsage, VELMORA_VERSION);
    line.operands(folders);
    if (const std::optional<int> done = line.run(argc, argv)) {
        return *done;
    }
    if (folders.size() != 1) {
        return line.refuse("expected one content folder");
    }
    const std::string& folder = folders.front();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return line.refuse("no content folder at " + folder);
    }
    // The game refuses such a folder before it looks at any file: so does its checker.
    if (!std::filesystem::is_directory(std::filesystem::path(folder) / "480", error)) {
        return line.refuse("no resource directory 480 under " + folder);
    }
    const auto problems = content::checkContent(folder);
    for (const content::Problem& problem : problems) {
        std::cout << content::formatProblem(problem) << '\n';
    }
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s) found\n";
        return 1;
    }
    std::cout << "content OK\n";
    return 0;
}
