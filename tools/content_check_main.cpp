// velmora-content-check <content folder>: one line per problem, exit status 1 on any; 2 when the
// command line or the folder itself is wrong.
#include "AssetList.h"
#include "ContentCheck.h"
#include "engine/FileRules.h"

#include <iostream>
#include <string>
#include <vector>

#include "engine/CommandLine.h"

namespace {

// The exit statuses named here are a contract with scripts that call the tool; keep them in step
// with what main returns.
constexpr const char* kUsage =
    "usage: velmora-content-check <folder holding the resource directory 480>\n"
    "Checks every file the game loads from the content pack; one line per problem.\n"
    "Exit status: 0 all good, 1 problems found, 2 bad command line or no such folder.\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    engine::CommandLine line("velmora-content-check", kUsage, VELMORA_VERSION);
    line.operands(folders);
    // The run fills folders, so its size means nothing before this point. A value returned here is
    // the exit status to end with at once.
    if (const std::optional<int> done = line.run(argc, argv)) {
        return *done;
    }
    if (folders.size() != 1) {
        return line.refuse("expected one content folder");
    }
    const std::string& folder = folders.front();
    // An empty text means that the folder can be used. A missing folder gets its own wording; any
    // other reason is passed on after the folder's name.
    if (const std::string problem = engine::folderProblem(folder); !problem.empty()) {
        return line.refuse(problem == engine::kMissingFolder
                               ? "no content folder at " + engine::shownPath(folder)
                               : "cannot use the content folder " + engine::shownPath(folder) +
                                     ": " + problem);
    }
    // The game refuses a folder without its resource directory before it looks at any file: so
    // does its checker.
    if (const std::string problem = engine::folderProblem(folder + "/" + content::kResourceDir);
        !problem.empty()) {
        return line.refuse(problem == engine::kMissingFolder
                               ? std::string("no resource directory ") + content::kResourceDir +
                                     " under " + engine::shownPath(folder)
                               : "cannot use the content folder " + engine::shownPath(folder) +
                                     ": " + content::kResourceDir + ": " + problem);
    }
    // Reached only when both folders can be used, so the problems listed from here on concern the
    // content, not the command line.
    const auto problems = content::checkContent(folder);
    for (const content::Problem& problem : problems) {
        std::cout << content::formatProblem(problem) << '\n';
    }
    if (!problems.empty()) {
        // The total follows the problem lines on the same standard output, so a script that reads
        // one problem per line has to allow for this last one.
        std::cout << problems.size() << " problem(s) found\n";
        return 1;
    }
    std::cout << "content OK\n";
    return 0;
}
