/*
 * Accepts an address by its scheme alone, and only when something follows it: "mailto:" by itself
 * is refused.
 */
#include "OpenableAddress.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so prefixes must be lowercase. The cast matters because
        // tolower() is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsOpenableAddress(std::string_view address) {
    constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
    for (std::string_view scheme : kSchemes) {
        if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}
