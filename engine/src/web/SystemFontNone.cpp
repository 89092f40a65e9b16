#include "SystemFont.h"

namespace engine {

// A page has no fonts of its own to offer; every font the game draws with is in its pack.
std::string systemFontFile(std::string_view) {
    return {};
}

}  // namespace engine
