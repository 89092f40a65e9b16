#pragma once

namespace engine {

class Renderer;

// What a host runs once a lost GL context has been re-created and made current: the renderer
// rebuilds its shaders and buffers and re-uploads every texture; it holds all the GL state the
// engine keeps. False when the shaders cannot be rebuilt.
[[nodiscard]] bool restoreGlContext(Renderer& renderer);

}  // namespace engine
