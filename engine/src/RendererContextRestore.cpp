#include "engine/ContextRestore.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"

namespace engine {

bool restoreGlContext(Renderer& renderer) {
    const bool rebuilt = renderer.reloadAll();
    NotificationCenter::instance().post("event_come_to_foreground");
    return rebuilt;
}

}  // namespace engine
