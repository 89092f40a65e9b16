/*
 * Checks which addresses may be opened: http, https and mailto ones, with the scheme in capitals
 * too.
 */
#include "OpenableAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(IsOpenableAddress, OnlyWebAndMailAddresses) {
    const struct {
        const char* address;
        bool openable;
    } cases[] = {
        {"https://www.facebook.com/dialog/feed?app_id=1&caption=a b", true},
        {"http://a.example/", true},
        {"HTTPS://A.EXAMPLE/", true},
        {"mailto:?body=Love%20it", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/true", false},
        {"--help", false},
        {"https://", false},
        {"", false},
        {" https://a.example/", false},
        {"httpsx://a.example/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
    }
}

}  // namespace
