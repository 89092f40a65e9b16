#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Checks a content folder (the folder that holds the resource directory "480") against the
// rules of the game's content formats and reports every problem found.
namespace content {

struct Problem {
    std::string file;  // relative to the content folder, e.g. "480/levelXMLFiles/level3.xml"
    int line = 0;      // 1-based; 0 when the problem has no line
    std::string reason;
};

// "file:line: reason", or "file: reason" without a line.
std::string formatProblem(const Problem& problem);

[[nodiscard]] std::vector<Problem> checkContent(const std::filesystem::path& contentFolder);

}  // namespace content
