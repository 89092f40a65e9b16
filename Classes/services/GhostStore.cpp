/*
 * Stores and reads back one drive per level through clsMain's keyed data, with the on/off switch
 * beside them. Keep and Kept build the same key and apply the same size limit. SetShown writes
 * just the switch, so hiding the ghost leaves kept drives in place.
 */
#include "services/GhostStore.h"

#include <string>

#include "engine/Log.h"
#include "services/clsMain.h"

namespace {

constexpr const char* kSwitchKey = "ghost";

}  // namespace

namespace GhostStore {

std::string KeyFor(int world, const std::string& driveIn, int level) {
    return "world" + clsMain::ToString(world) + driveIn + "ghost" + clsMain::ToString(level);
}

bool Keep(int world, const std::string& driveIn, int level, const std::string& drive) {
    // The limit itself is allowed: 12288 bytes are kept, 12289 are not. A refused drive leaves the
    // earlier one under the key as it was.
    if (drive.empty() || drive.size() > kMaxBytes) {
        engine::log(engine::LogLevel::Info, "GHOST",
                    "drive of " + std::to_string(drive.size()) + " bytes not kept (at most " +
                        std::to_string(kMaxBytes) + ")");
        return false;
    }
    clsMain::SaveData(KeyFor(world, driveIn, level), drive);
    return true;
}

std::optional<std::string> Kept(int world, const std::string& driveIn, int level) {
    std::string drive = clsMain::GetData(KeyFor(world, driveIn, level));
    // An empty value means no drive, which is why Keep refuses to write one.
    if (drive.empty()) {
        return std::nullopt;
    }
    if (drive.size() > kMaxBytes) {
        engine::log(engine::LogLevel::Warning, "GHOST",
                    "stored drive under " + KeyFor(world, driveIn, level) + " is " +
                        std::to_string(drive.size()) + " bytes; not read");
        return std::nullopt;
    }
    return drive;
}

bool IsShown() {
    return clsMain::GetData(kSwitchKey) != "off";
}

void SetShown(bool shown) {
    clsMain::SaveData(kSwitchKey, shown ? "on" : "off");
}

}  // namespace GhostStore
