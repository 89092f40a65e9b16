#include "ContentCheck.h"

#include "AssetList.h"
#include "CheckSteps.h"
#include "PngSize.h"

#include <cstring>
#include <fstream>

namespace content {

std::string formatProblem(const Problem& problem) {
    std::string text = problem.file;
    if (problem.line > 0) {
        text += ":" + std::to_string(problem.line);
    }
    return text + ": " + problem.reason;
}

std::vector<Problem> checkContent(const std::filesystem::path& contentFolder) {
    std::vector<Problem> problems;
    if (!std::filesystem::is_directory(contentFolder / kResourceDir)) {
        problems.push_back({kResourceDir, 0, "resource directory not found"});
        return problems;
    }
    checkRequiredFiles(contentFolder, problems);
    const CatalogueIds ids = checkCatalogue(contentFolder, problems);
    for (int n = 1; n <= kLevelCount; ++n) {
        checkLevel(contentFolder, n, ids, problems);
    }
    return problems;
}

namespace {

bool startsWith(const std::filesystem::path& file, const char* magic) {
    char head[4] = {};
    std::ifstream in(file, std::ios::binary);
    return in.read(head, 4) && std::memcmp(head, magic, 4) == 0;
}

// The kind of file its name promises: a PNG image, an Ogg stream or a TrueType font.
const char* wrongFormat(const std::string& name, const std::filesystem::path& file) {
    if (name.ends_with(".png") && !readPngSize(file)) {
        return "not a PNG image";
    }
    if (name.ends_with(".ogg") && !startsWith(file, "OggS")) {
        return "not an Ogg file";
    }
    if (name.ends_with(".ttf") && !startsWith(file, "\0\1\0\0") && !startsWith(file, "true")) {
        return "not a TrueType font";
    }
    return nullptr;
}

}  // namespace

void checkRequiredFiles(const std::filesystem::path& contentFolder,
                        std::vector<Problem>& problems) {
    const std::filesystem::path root = contentFolder / kResourceDir;
    for (const std::string& name : requiredFiles()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(root / name, error)) {
            problems.push_back({std::string(kResourceDir) + "/" + name, 0, "missing file"});
        } else if (std::filesystem::file_size(root / name, error) == 0) {
            problems.push_back({std::string(kResourceDir) + "/" + name, 0, "empty file"});
        } else if (const char* reason = wrongFormat(name, root / name)) {
            problems.push_back({std::string(kResourceDir) + "/" + name, 0, reason});
        }
    }
}

}  // namespace content
