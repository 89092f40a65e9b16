// velmora-content-check <content folder>: one line per problem, exit status 1 on any; 2 when the
// command line or the folder itself is wrong.
#include "AssetList.h"
#include "ContentCheck.h"
#include "engine/FileRules.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: velmora-content-check <folder holding the resource directory 480>\n"
    "Checks every file the game loads from the content pack; one line per problem.\n"
    "Exit status: 0 all good, 1 problems found, 2 bad command line or no such folder.\n";

int refuse(const std::string& message) {
    std::cerr << "velmora-content-check: " << message << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << kUsage;
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("-")) {
            return refuse(std::string("unknown option ") + argv[i] + " (see --help)");
        }
    }
    if (argc != 2) {
        return refuse("expected one content folder (see --help)");
    }
    const std::string folder = argv[1];
    if (const std::string problem = engine::folderProblem(folder); !problem.empty()) {
        return refuse(problem == engine::kMissingFolder
                          ? "no content folder at " + engine::shownPath(folder)
                          : "cannot use the content folder " + engine::shownPath(folder) + ": " +
                                problem);
    }
    // A resource directory that is there but cannot be looked into is no pack to check.
    if (const std::string problem = engine::folderProblem(folder + "/" + content::kResourceDir);
        !problem.empty() && problem != engine::kMissingFolder) {
        return refuse("cannot use the content folder " + engine::shownPath(folder) + ": " +
                      content::kResourceDir + ": " + problem);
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
