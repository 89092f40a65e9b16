#pragma once

#include <GLES2/gl2.h>

namespace engine {

// The one shader program the renderer draws with: design-unit positions mapped by a scale and
// an offset, a texture modulated by the vertex colour.
struct RendererProgram {
    GLuint program = 0;
    GLint position = -1;
    GLint texCoord = -1;
    GLint color = -1;
    GLint scale = -1;
    GLint offset = -1;
    GLint texture = -1;

    // Compiles and links on the current context; false (and a log line) on failure.
    bool build();
    void destroy();
};

}  // namespace engine
