/*
 * Hands a context restore to the renderer and returns its verdict unchanged.
 */
#include "engine/ContextRestore.h"
#include "engine/Renderer.h"

namespace engine {

bool restoreGlContext(Renderer& renderer) {
    return renderer.reloadAll();
}

}  // namespace engine
