#pragma once

#include <string>

// Where `velmora` finds its content pack when --assets names none: the pack this build
// generated while the program runs from the build tree, else share/velmora beside the
// installed program's bin/, whatever the working folder.
std::string defaultAssetFolder();
