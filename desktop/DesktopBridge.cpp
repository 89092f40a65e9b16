/*
 * Answers two of the game's Java-side calls by starting xdg-open as a separate process. Both
 * handlers lead to OpenWithDesktop, which first reaps openers that have ended, then checks the
 * address, then starts a child and remembers its pid for the next call's reaping. The pid list is
 * one shared static without a lock, so calls must not overlap on different threads.
 */
#include "DesktopBridge.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OpenableAddress.h"
#include "bridge/NativeBridge.h"
#include "bridge/PercentEncode.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"

extern char** environ;

namespace {

// Openers already started; reaped without waiting so none lingers as a zombie.
std::vector<pid_t>& StartedOpeners() {
    static std::vector<pid_t> started;
    return started;
}

void ReapFinishedOpeners() {
    auto& started = StartedOpeners();
    started.erase(std::remove_if(started.begin(), started.end(),
                                 [](pid_t pid) {
                                     int status = 0;
                                     // waitpid gives 0 while the child still runs, and that pid
                                     // stays listed. The pid itself means it was just reaped, -1
                                     // that there is nothing to wait for; both drop out.
                                     return waitpid(pid, &status, WNOHANG) != 0;
                                 }),
                  started.end());
}

// Starts the opener directly with the address as its one argument: no shell sees it.
void OpenWithDesktop(const std::string& address) {
    ReapFinishedOpeners();
    if (!IsOpenableAddress(address)) {
        engine::log(engine::LogLevel::Warning, "BRIDGE",
                    "refused to open (not http, https or mailto): " + address);
        return;
    }
    // argv takes pointers to non-const char, so both strings are local copies that last until
    // posix_spawnp returns.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        engine::log(engine::LogLevel::Error, "BRIDGE", "cannot start xdg-open");
        return;
    }
    StartedOpeners().push_back(pid);
}

}  // namespace

void registerDesktopBridgeHandlers() {
    engine::JavaBridge& bridge = engine::JavaBridge::instance();
    bridge.registerHandler(kJavaActivityClass, "openURL", kJavaStringMethodSignature,
                           [](const std::string& address) { OpenWithDesktop(address); });
    bridge.registerHandler(
        kJavaActivityClass, "OpenEmailUs", kJavaStringMethodSignature,
        [](const std::string& text) { OpenWithDesktop("mailto:?body=" + PercentEncode(text)); });
}
