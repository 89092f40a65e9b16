// The text handed to Java: whatever bytes come in, what goes out is modified UTF-8 that JNI
// reads (no NUL byte, no four-byte form, every sequence complete), and nothing but malformed
// bytes is changed on the way.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/JavaBridge.h"

namespace {

const std::string_view kReplacement = "\xEF\xBF\xBD";

size_t countOf(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads modified UTF-8 back into plain UTF-8 as the Java side would see it; aborts on any
// sequence JNI would refuse.
std::string backToUtf8(std::string_view modified) {
    std::string out;
    uint32_t pendingHigh = 0;
    size_t at = 0;
    while (at < modified.size()) {
        const auto lead = static_cast<uint8_t>(modified[at]);
        uint32_t unit = 0;
        size_t length = 0;
        // Modified UTF-8 never holds a zero byte; it is refused with the malformed leads.
        if (lead != 0 && lead < 0x80) {
            unit = lead, length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            unit = lead & 0x1F, length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            unit = lead & 0x0F, length = 3;
        } else {
            std::abort();
        }
        if (at + length > modified.size()) {
            std::abort();
        }
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<uint8_t>(modified[at + i]);
            if ((next & 0xC0) != 0x80) {
                std::abort();
            }
            unit = (unit << 6) | (next & 0x3F);
        }
        at += length;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (pendingHigh != 0) {
                std::abort();  // a high surrogate must be followed by its low half
            }
            pendingHigh = unit;
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (pendingHigh == 0) {
                std::abort();
            }
            appendUtf8(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
            pendingHigh = 0;
            continue;
        }
        if (pendingHigh != 0) {
            std::abort();
        }
        appendUtf8(out, unit);
    }
    if (pendingHigh != 0) {
        std::abort();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string modified = engine::JavaBridge::toModifiedUtf8(input);
    const std::string back = backToUtf8(modified);
    if (countOf(modified, kReplacement) == countOf(input, kReplacement) && back != input) {
        std::abort();  // nothing was malformed, so the text must arrive unchanged
    }
    if (engine::JavaBridge::toModifiedUtf8(back) != modified) {
        std::abort();
    }
    return 0;
}
