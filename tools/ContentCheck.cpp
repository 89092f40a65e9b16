/*
 * Runs the content check from start to finish and words its results. The catalogue step returns
 * the role of every id, which the level and lot contrast steps then look up, so it has to come
 * before them. The steps share one problem list and only append to it, so the report keeps the
 * order of the steps. The required-files step reads each file whole and picks a format test by the
 * ending of its name.
 */
#include "ContentCheck.h"

#include "AssetList.h"
#include "CheckSteps.h"
#include "PackFile.h"
#include "PngSize.h"
#include "engine/AssetProbe.h"

#include <cstring>
#include <optional>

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
    std::error_code error;
    // The error_code overload does not throw: a folder that cannot be queried counts as missing.
    // Returning here gives one problem instead of one for every file below it.
    if (!std::filesystem::is_directory(contentFolder / kResourceDir, error)) {
        problems.push_back({kResourceDir, 0, "resource directory not found"});
        return problems;
    }
    checkRequiredFiles(contentFolder, problems);
    const CatalogueIds ids = checkCatalogue(contentFolder, problems);
    for (int n = 1; n <= kLevelCount; ++n) {
        checkLevel(contentFolder, n, ids, problems);
    }
    checkLotContrast(contentFolder, ids, problems);
    return problems;
}

namespace {

bool startsWith(const std::string& bytes, const char* magic) {
    // The size test keeps memcmp inside short files. A string comparison would not do, since one
    // of the TrueType signatures begins with a zero byte.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

// Why the game could not use the file as the kind its name promises (a PNG image, an Ogg
// stream, a TrueType font), opened and decoded whole with the game's own libraries, or nothing
// when it can.
std::optional<std::string> wrongFormat(const std::string& name, const std::string& bytes) {
    std::string problem;
    if (name.ends_with(".png")) {
        return decodedPngSize(bytes, problem) ? std::nullopt : std::optional(problem);
    }
    if (name.ends_with(".ogg")) {
        return startsWith(bytes, "OggS") ? engine::soundProblem(bytes) : "not an Ogg file";
    }
    if (name.ends_with(".ttf")) {
        return startsWith(bytes, "\0\1\0\0") || startsWith(bytes, "true")
                   ? engine::fontProblem(bytes)
                   : "not a TrueType font";
    }
    // A name with another ending gets no format test here; checkLevel parses the level files
    // itself.
    return std::nullopt;
}

}  // namespace

void checkRequiredFiles(const std::filesystem::path& contentFolder,
                        std::vector<Problem>& problems) {
    const std::filesystem::path root = contentFolder / kResourceDir;
    for (const std::string& name : requiredFiles()) {
        const std::string shown = std::string(kResourceDir) + "/" + name;
        const PackFile file = readPackFile(root, name);
        // The order of the tests matters: bytes may be dereferenced only once they are known to
        // exist, and an empty file is called empty rather than wrongly formatted. A file gets at
        // most one problem here.
        if (!file.bytes) {
            problems.push_back({shown, 0, file.problem});
        } else if (file.bytes->empty()) {
            problems.push_back({shown, 0, "empty file"});
        } else if (const auto reason = wrongFormat(name, *file.bytes)) {
            problems.push_back({shown, 0, *reason});
        }
    }
}

}  // namespace content
