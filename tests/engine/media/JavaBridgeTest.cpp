/*
 * Tests the bridge to static Java methods in a process without a Java VM, where handlers
 * registered from C++ answer in place of Java. A test registers a handler under class, method and
 * signature, looks the method up, and calls through the handle it gets back. The last test is
 * separate and needs no engine: it checks the conversion from UTF-8 to the modified form that JNI
 * strings use.
 */
#include "engine/JavaBridge.h"

#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "engine/Runtime.h"

namespace {

using media_test::LogCapture;

// JNI spelling: slashes between package parts, and a signature for one String argument and a void
// result.
constexpr const char* kClass = "com/velmora/game/AppActivity";
constexpr const char* kSignature = "(Ljava/lang/String;)V";

// A fresh engine for every test: no handler of an earlier test is left to answer.
class JavaBridgeTest : public ::testing::Test {
protected:
    engine::Runtime runtime_{engine::RuntimeOptions{}};
    engine::JavaBridge& bridge = engine::JavaBridge::instance();
};

TEST_F(JavaBridgeTest, RegisteredHandlerIsFoundAndCalledWithTheArgument) {
    std::vector<std::string> opened;
    // The handler captures a local by reference, so it may run only while this test body does.
    bridge.registerHandler(kClass, "openURL", kSignature,
                           [&](const std::string& url) { opened.push_back(url); });
    // Without a VM the lookup can be satisfied only by the handler registered above.
    ASSERT_FALSE(bridge.hasVm());
    const auto method = bridge.findStaticMethod(kClass, "openURL", kSignature);
    ASSERT_TRUE(method.has_value());
    EXPECT_EQ(method->className, kClass);
    EXPECT_EQ(method->methodName, "openURL");
    // The two-byte character shows that the handler receives the text byte for byte.
    bridge.callStaticWithString(*method, "https://example.org/?q=caf\xc3\xa9");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/?q=caf\xc3\xa9"});
}

TEST_F(JavaBridgeTest, UnknownMethodsAreSilentlyAbsent) {
    bridge.registerHandler(kClass, "openURL", kSignature, [](const std::string&) {});
    LogCapture logs;
    // Each lookup differs from the registered entry in just one part: method, signature, then
    // class. All three must match, and a miss is a normal answer that is not logged.
    EXPECT_FALSE(bridge.findStaticMethod(kClass, "mailUs", kSignature));
    EXPECT_FALSE(bridge.findStaticMethod(kClass, "openURL", "()V"));
    EXPECT_FALSE(bridge.findStaticMethod("com/other/Activity", "openURL", kSignature));
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(JavaBridgeTest, CallAfterTheHandlerWentAwayDoesNothing) {
    int calls = 0;
    bridge.registerHandler(kClass, "openURL", kSignature, [&](const std::string&) { ++calls; });
    const auto method = bridge.findStaticMethod(kClass, "openURL", kSignature);
    ASSERT_TRUE(method.has_value());
    bridge.clearHandlers();
    LogCapture logs;
    // The handle is still held after its handler is gone, so the call has to cope with finding
    // nothing to run.
    bridge.callStaticWithString(*method, "x");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(JavaBridgeTest, RegisteringAgainReplacesTheHandler) {
    std::string seenBy;
    bridge.registerHandler(kClass, "openURL", kSignature,
                           [&](const std::string&) { seenBy = "a"; });
    bridge.registerHandler(kClass, "openURL", kSignature,
                           [&](const std::string&) { seenBy = "b"; });
    bridge.callStaticWithString(*bridge.findStaticMethod(kClass, "openURL", kSignature), "");
    EXPECT_EQ(seenBy, "b");
}

TEST(ModifiedUtf8, EncodesWhatJavaStringsNeed) {
    // NUL becomes two bytes, so the result holds no zero byte that would end a C string. A
    // character beyond the BMP becomes two surrogates of three bytes each, turning four bytes into
    // six. Malformed input gets one replacement character per bad byte, so a sequence cut after
    // two bytes yields two. Some literals are split before "b" because a hex escape would
    // otherwise take that letter as another digit.
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"ascii", "mailto:a@b.c", "mailto:a@b.c"},
        {"two and three bytes", "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {"NUL", std::string("a\0b", 3),
         "a\xc0\x80"
         "b"},
        {"beyond the BMP", "\xf0\x9f\x98\x80", "\xed\xa0\xbd\xed\xb8\x80"},
        {"stray byte",
         "a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"},
        {"cut short", "a\xe2\x82", "a\xef\xbf\xbd\xef\xbf\xbd"},
        {"overlong slash", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"encoded surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::JavaBridge::toModifiedUtf8(c.in), c.out);
    }
}

}  // namespace
