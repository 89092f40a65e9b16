#pragma once

namespace engine {

class Renderer;

// What a host runs once a lost GL context has been re-created and made current: the renderer
// rebuilds its shaders and buffers and re-uploads every texture, then observers of
// "event_come_to_foreground" rebuild whatever GL state they keep. False when the shaders
// cannot be rebuilt.
bool restoreGlContext(Renderer& renderer);

}  // namespace engine
