/*
 * Builds the path from the two strings alone, without creating or checking the folder.
 */
#include "DataFolder.h"

#include <filesystem>

std::string defaultDataFolder(const char* xdgDataHome, const char* home) {
    namespace fs = std::filesystem;
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        return (fs::path(xdgDataHome) / "velmora").string();
    }
    // Unlike xdgDataHome, a relative home is accepted here.
    if (home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "velmora").string();
    }
    return "velmora-data";
}
