#include "engine/JavaBridge.h"

#include <cstdint>

namespace engine {

namespace {

void appendThreeByte(std::string& out, uint32_t unit) {
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
}

// Length of a well-formed UTF-8 sequence starting at `at` and its code point; 0 when the bytes
// there are not one (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short).
size_t decode(std::string_view text, size_t at, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    size_t length = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string JavaBridge::toModifiedUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size()) {
        uint32_t codePoint = 0;
        const size_t length = decode(utf8, at, codePoint);
        if (length == 0) {
            appendThreeByte(out, 0xFFFD);  // the replacement character
            ++at;
            continue;
        }
        if (codePoint == 0) {
            out += "\xC0\x80";
        } else if (codePoint >= 0x10000) {
            // Java strings hold UTF-16: a supplementary character travels as two surrogates.
            const uint32_t offset = codePoint - 0x10000;
            appendThreeByte(out, 0xD800 | (offset >> 10));
            appendThreeByte(out, 0xDC00 | (offset & 0x3FF));
        } else {
            out.append(utf8.substr(at, length));
        }
        at += length;
    }
    return out;
}

}  // namespace engine
