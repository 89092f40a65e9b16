// The page's form of the host's outside links (DesktopBridge.h), built in its place: a web
// address opens in a new tab, a mail in the browser's mail handler (mailto:).
#include "DesktopBridge.h"

#include <emscripten.h>

#include <string>

#include "OpenableAddress.h"
#include "bridge/NativeBridge.h"
#include "bridge/PercentEncode.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"

namespace {

// noopener: the new tab cannot reach back into the game's page.
EM_JS(void, openInNewTab, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener"); });

EM_JS(void, openMail, (const char* address), { window.location.href = UTF8ToString(address); });

void openAddress(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        engine::log(engine::LogLevel::Warning, "BRIDGE",
                    "refused to open (not http, https or mailto): " + address);
        return;
    }
    if (address.rfind("mailto:", 0) == 0) {
        openMail(address.c_str());
    } else {
        openInNewTab(address.c_str());
    }
}

}  // namespace

void registerDesktopBridgeHandlers() {
    engine::JavaBridge& bridge = engine::JavaBridge::instance();
    bridge.registerHandler(kJavaActivityClass, "openURL", kJavaStringMethodSignature,
                           [](const std::string& address) { openAddress(address); });
    bridge.registerHandler(
        kJavaActivityClass, "OpenEmailUs", kJavaStringMethodSignature,
        [](const std::string& text) { openAddress("mailto:?body=" + PercentEncode(text)); });
}
