// velmora-content-gen: paints, synthesises and writes the whole sample content pack.
//   velmora-content-gen --out <folder> --font <ttf> --font-licence <text file>
// The pack lands in <folder>/480/, the program's icon at every desktop size in
// <folder>/icons/<N>x<N>/velmora.png. The same inputs always give the same bytes.
//   velmora-content-gen --preview <content folder> <level number> <png>
// paints one level of a pack from above, for reviewing level designs.
#include "AppIcon.h"
#include "AssetList.h"
#include "Images.h"
#include "LevelDesigns.h"
#include "LevelPreview.h"
#include "ObjectTypes.h"
#include "OggWriter.h"
#include "Sounds.h"
#include "TextPainter.h"
#include "engine/CommandLine.h"
#include "engine/FileRules.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder a file goes into, made when missing; false when it cannot be.
bool makeParent(const fs::path& file) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    return !error;
}

bool writeText(const fs::path& file, const std::string& text) {
    if (!makeParent(file)) {
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool copyFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    return makeParent(to) && fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

// Why the pack cannot go into `out` (it is no folder and cannot be made one, or cannot be
// looked into), or "".
std::string outFolderProblem(const fs::path& out) {
    std::error_code error;
    fs::create_directories(out, error);
    if (error) {
        return error.message();
    }
    const std::string problem = engine::folderProblem((out / content::kResourceDir).string());
    return problem == engine::kMissingFolder ? std::string() : problem;
}

constexpr const char* kUsage =
    "usage: velmora-content-gen --out <folder> --font <ttf> --font-licence <text file>\n"
    "       velmora-content-gen --preview <content folder> <level number> <png>\n"
    "Writes the sample content pack into <folder>/480, or paints one level of a pack from above.\n"
    "Exit status: 0 done, 1 the pack could not be written, 2 bad command line.\n";

int fail(const std::string& message) {
    std::cerr << "velmora-content-gen: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, font, licence;
    bool preview = false;
    std::vector<std::string> previewOf;
    engine::CommandLine line("velmora-content-gen", kUsage, VELMORA_VERSION);
    line.option("--out", [&out](const std::string& value) { return !(out = value).empty(); });
    line.option("--font", [&font](const std::string& value) { return !(font = value).empty(); });
    line.option("--font-licence",
                [&licence](const std::string& value) { return !(licence = value).empty(); });
    line.flag("--preview", preview);
    line.operands(previewOf);
    if (const std::optional<int> done = line.run(argc, argv)) {
        return *done;
    }
    if (preview) {
        const std::optional<uint64_t> level =
            previewOf.size() == 3 ? engine::readWholeNumber(previewOf[1], 1, 999) : std::nullopt;
        if (!level) {
            return line.refuse("--preview needs a content folder, a level number and a png");
        }
        const std::string problem =
            gen::writeLevelPreview(previewOf[0], static_cast<int>(*level), previewOf[2]);
        return problem.empty() ? 0 : fail("cannot preview that level: " + problem);
    }
    if (!previewOf.empty()) {
        return line.refuse("unknown option '" + previewOf.front() + "'");
    }
    if (out.empty() || font.empty() || licence.empty()) {
        return line.refuse("--out, --font and --font-licence are all needed");
    }
    // The font and its licence are checked before anything is written or cleared: a pack
    // painted without its text would pass for a whole one.
    gen::TextPainter text(font);
    if (!text.ready()) {
        return fail("cannot open the font " + font.string() + ": " + SDL_GetError());
    }
    std::error_code error;
    if (!fs::is_regular_file(licence, error)) {
        return fail("no font licence at " + licence.string());
    }
    if (const std::string problem = outFolderProblem(out); !problem.empty()) {
        return line.refuse("cannot write the pack into " + engine::shownPath(out.string()) + ": " +
                           problem);
    }
    const fs::path root = out / content::kResourceDir;
    // Start from an empty pack so files of an older generator never linger, but only clear a
    // pack this tool made: its marker, or the stamp the build leaves, lies beside it.
    const fs::path marker = out / ".velmora-content-gen";
    if (fs::exists(root, error)) {
        if (!fs::exists(marker, error) && !fs::exists(out / ".generated", error)) {
            return fail(root.string() + " exists and was not made by this generator");
        }
        fs::remove_all(root, error);
        if (error) {
            return fail("cannot clear " + root.string() + ": " + error.message());
        }
    }
    if (!writeText(marker, "made by velmora-content-gen\n")) {
        return fail("cannot write into " + out.string());
    }

    std::set<std::string> painted;
    std::vector<gen::ImageJob> images = gen::screenImages();
    for (gen::ImageJob& job : gen::levelTextures()) {
        images.push_back(std::move(job));
    }
    for (const gen::ImageJob& job : images) {
        const fs::path file = root / job.name;
        if (!makeParent(file) || !job.paint(text).savePng(file)) {
            return fail("cannot write " + file.string() + ": " + SDL_GetError());
        }
        painted.insert(job.name);
    }
    // The program's icon for desktops and its window, beside the pack, not in it.
    for (const int size : gen::kAppIconSizes) {
        const std::string side = std::to_string(size);
        const fs::path file = out / "icons" / (side + "x" + side) / "velmora.png";
        fs::create_directories(file.parent_path(), error);
        if (!gen::paintAppIcon(size).savePng(file)) {
            return fail("cannot write " + file.string() + ": " + SDL_GetError());
        }
    }
    for (const std::string& name : content::requiredImages()) {
        if (!painted.contains(name)) {
            return fail("no painter for the image " + name);
        }
    }

    for (const gen::SoundJob& job : gen::soundJobs()) {
        const fs::path file = root / job.name;
        if (!makeParent(file) || !gen::writeOggVorbis(file, job.make())) {
            return fail("cannot write " + file.string());
        }
    }

    if (!copyFile(font, root / content::kFontFile) ||
        !copyFile(licence, root / "fonts" / "LICENSE-DejaVu.txt")) {
        return fail("cannot copy the font or its licence from " + font.string());
    }
    if (!writeText(root / content::kCatalogueFile, gen::catalogueXml())) {
        return fail("cannot write the object definitions");
    }

    int unplayable = 0;
    for (const gen::LevelFile& level : gen::buildLevels()) {
        const int world = (level.number - 1) / content::kLevelsPerWorld + 1;
        const int inWorld = (level.number - 1) % content::kLevelsPerWorld + 1;
        for (const std::string& problem : level.problems) {
            std::fprintf(stderr, "velmora-content-gen: level %d (world %d, level %d): %s\n",
                         level.number, world, inWorld, problem.c_str());
        }
        if (!level.problems.empty()) {
            ++unplayable;
        }
        if (!writeText(root / content::levelFile(level.number), level.xml)) {
            return fail("cannot write level " + std::to_string(level.number));
        }
    }
    if (unplayable > 0) {
        return fail(std::to_string(unplayable) + " level(s) cannot be played as designed");
    }
    return 0;
}
