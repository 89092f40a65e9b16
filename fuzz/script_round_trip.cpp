// Scripts and recordings: whatever the text, the parser answers (events or an error line), and
// the events it reads, written back out, read back as the very same events.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gameplay/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedScript first = parseScript(text);
    if (first.errorLine != 0) {
        if (first.error.empty() || !first.events.empty()) {
            std::abort();  // a refused script names its fault and plays nothing
        }
        return 0;
    }
    std::string written;
    for (const ScriptEvent& event : first.events) {
        if (event.kind == ScriptEvent::Kind::Screenshot && !isInsideName(event.file)) {
            std::abort();  // a screenshot name that escapes its folder was let through
        }
        written += formatScriptEvent(event) + "\n";
    }
    const ParsedScript second = parseScript(written);
    if (second.errorLine != 0 || second.events != first.events) {
        std::abort();
    }
    return 0;
}
