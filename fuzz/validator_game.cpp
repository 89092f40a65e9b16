// Whatever the content validator passes, the game loads: a catalogue and a level file that
// the validator's catalogue and level rules accept must open as a level with its car and lot
// and drive 140 frames (the sanitizers watch every step).
//
// An input holding "<objDfn" is a catalogue up to its closing tag followed by a level file;
// any other input is a level file read with the pack's own catalogue. An empty level part
// stands for the pack's level 1.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "AssetList.h"
#include "CheckSteps.h"
#include "FuzzWorld.h"
#include "gameplay/LevelFace.h"
#include "level/LevelObject.h"

namespace {

const std::string kCatalogue = "ObjectXMLFiles/ObjDefinitions.xml";
std::string gPackLevel;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_world::Start();
    std::ifstream in(fuzz_world::Resources() / content::levelFile(1), std::ios::binary);
    gPackLevel.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view level = input;
    const size_t opening = input.find("<objDfn");
    if (opening != std::string_view::npos) {
        const size_t closing = input.find("</objDfn>", opening);
        const size_t end = closing == std::string_view::npos ? input.size() : closing + 9;
        fuzz_world::Write(kCatalogue, input.substr(0, end));
        level = input.substr(end);
    } else {
        fuzz_world::Restore(kCatalogue);
    }
    fuzz_world::Write(content::levelFile(1), level.empty() ? std::string_view(gPackLevel) : level);

    std::vector<content::Problem> problems;
    const std::filesystem::path folder = fuzz_world::Resources().parent_path();
    const content::CatalogueIds ids = content::checkCatalogue(folder, problems);
    content::checkLevel(folder, 1, ids, problems);
    if (!problems.empty()) {
        return 0;
    }
    fuzz_world::ReloadCatalogue();
    const std::optional<LevelFace> game = fuzz_world::Open(1, 1, size % 2 == 1);
    if (!game || !game->view().loadError().empty()) {
        std::abort();  // the validator passed what the game cannot load
    }
    fuzz_world::Drive(*game, 140);
    fuzz_world::Close();
    return 0;
}
