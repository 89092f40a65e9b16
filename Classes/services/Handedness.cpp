/*
 * Holds the setting as text in clsMain's stored data and reads it on each call.
 */
#include "services/Handedness.h"

#include "services/clsMain.h"

namespace {

constexpr const char* kKey = "lefthanded";

}  // namespace

namespace Handedness {

bool IsLeftHanded() {
    return clsMain::GetData(kKey) == "on";
}

void SetLeftHanded(bool left) {
    clsMain::SaveData(kKey, left ? "on" : "off");
}

}  // namespace Handedness
