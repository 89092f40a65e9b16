/*
 * Passes each C call on to a static Java method through one helper, which looks the method up anew
 * every time.
 */
#include "bridge/NativeBridge.h"

#include <string_view>

#include "engine/JavaBridge.h"
#include "services/OutsideLinks.h"

namespace {

void CallActivity(std::string_view method, std::string_view argument) {
    engine::JavaBridge& bridge = engine::JavaBridge::instance();
    const auto found =
        bridge.findStaticMethod(kJavaActivityClass, method, kJavaStringMethodSignature);
    // Nothing is returned, so the caller cannot tell a missing method from a completed call.
    if (!found) {
        return;
    }
    bridge.callStaticWithString(*found, argument);
}

// A string_view must not be built from a null pointer, so null becomes empty text and the call
// still goes ahead.
std::string_view Text(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

extern "C" {

void openURLJNI(const char* url) {
    CallActivity("openURL", Text(url));
}

void mailUsJNI(const char* text) {
    CallActivity("OpenEmailUs", Text(text));
}

void sendEmailComposerJNI(const char* text) {
    CallActivity("OpenEmailComposer", Text(text));
}

void copyToClipboardJNI(const char* text) {
    CallActivity("copyToClipboard", Text(text));
}

void openAddJNI() {
    CallActivity("openAdd", OutsideLinks::kStoreHome);
}

void vibrateJNI(const char* milliseconds) {
    CallActivity("vibrate", Text(milliseconds));
}
}
