#pragma once

#include <GLES2/gl2.h>

namespace engine {

// A shader program the renderer draws with: design-unit positions mapped by a scale and an
// offset, and a texture modulated by the vertex colour, the texture alone (no color attribute)
// or the vertex colour alone (no texCoord attribute).
struct RendererProgram {
    enum class Kind { Textured, TextureOnly, Plain };

    GLuint program = 0;
    GLint position = -1;
    GLint texCoord = -1;
    GLint color = -1;
    GLint scale = -1;
    GLint offset = -1;
    GLint texture = -1;

    // Compiles and links on the current context; false (and a log line) on failure.
    bool build(Kind kind);
    void destroy();
};

}  // namespace engine
