#pragma once

#include <string>

// The player's data folder (progress, settings, screenshots, key bindings) by the XDG base
// directory rules: $XDG_DATA_HOME/velmora when that is an absolute path (a relative or empty
// one is ignored), else $HOME/.local/share/velmora, else velmora-data in the working folder.
// Either argument may be null, as getenv gives it.
std::string defaultDataFolder(const char* xdgDataHome, const char* home);
