// velmora-content-check <content folder>: one line per problem, exit status 1 on any.
#include "ContentCheck.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velmora-content-check <folder holding the resource directory 480>\n";
        return 2;
    }
    const auto problems = content::checkContent(argv[1]);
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
