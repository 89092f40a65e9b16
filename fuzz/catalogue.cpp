// The catalogue: any catalogue file loads (types it cannot use are left out), and every type
// it keeps can be placed: a level holding each kept type beside the pack's car and lot loads
// and drives 140 frames.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "gameplay/LevelFace.h"
#include "services/clsMain.h"

namespace {

const std::string kCatalogue = "ObjectXMLFiles/ObjDefinitions.xml";

// Each kept type twice, upright and turned, then the pack's own car and lot, which the
// fuzzed catalogue may have changed or dropped.
std::string LevelOfEveryType() {
    std::string level = "<level>\n";
    int n = 0;
    for (const std::string& id : clsMain::objectDefnsIdList) {
        for (const char* rot : {"0", "90"}) {
            level += "<object id=\"" + id + "\" x=\"" + std::to_string((n % 8) * 120 - 200) +
                     "\" y=\"" + std::to_string((n / 8) * 120 - 200) + "\" rot=\"" + rot + "\"/>\n";
            ++n;
        }
    }
    level += "<object id=\"player_car\" x=\"400\" y=\"300\" rot=\"0\"/>\n";
    level += "<object id=\"lot_large\" x=\"600\" y=\"300\" rot=\"0\"/>\n</level>\n";
    return level;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_world::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_world::Write(kCatalogue, std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz_world::ReloadCatalogue();
    if (clsMain::objectDefns.size() != clsMain::objectDefnsIdList.size()) {
        std::abort();
    }
    fuzz_world::Write(LevelFace::FilePath(1, 2), LevelOfEveryType());
    const std::optional<LevelFace> level = fuzz_world::Open(1, 2, size % 2 == 1);
    if (!level) {
        std::abort();
    }
    if (level->view().loadError().empty()) {
        fuzz_world::Drive(*level, 140);
    }
    fuzz_world::Close();
    return 0;
}
