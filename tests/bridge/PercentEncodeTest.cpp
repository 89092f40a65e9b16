/*
 * Pins PercentEncode's exact output with a table of texts.
 */
#include "bridge/PercentEncode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A two-byte UTF-8 letter gives two escapes with upper-case digits. The explicit length 8 keeps
// the zero byte and what follows it in the string, which a plain literal would cut to "nul".
TEST(PercentEncode, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    const struct {
        std::string text;
        const char* encoded;
    } cases[] = {
        {"Love the game Velmora! Download it now: https://bit.ly/x",
         "Love%20the%20game%20Velmora%21%20Download%20it%20now%3A%20https%3A%2F%2Fbit.ly%2Fx"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a&b=c?d#e%", "a%26b%3Dc%3Fd%23e%25"},
        {"line\nfeed", "line%0Afeed"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
    }
}

}  // namespace
