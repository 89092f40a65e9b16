/*
 * Builds the GL programs the renderer draws with, from GLSL sources embedded as strings. A build
 * picks a vertex and fragment pair by kind, compiles both, links them and then looks up the
 * attribute and uniform locations, which exist only once the link has succeeded. Failures are
 * logged and come back as false, with no shader or program object left behind from that build.
 * Building and destroying both need a current GL context.
 */
#include "RendererProgram.h"

#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

// GLSL wants the version directive first, so the text starts right after the opening parenthesis.
// With a scale of 0.0025 and an offset of -1, x = 400 lands at clip position 0 and x = 800 at 1.
constexpr const char* kVertexSource = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_scale;
uniform vec2 u_offset;
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale + u_offset, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

constexpr const char* kFragmentSource = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// For quads whose vertex colour is opaque white: the texture's colour alone, one multiply less
// a pixel for the same result.
constexpr const char* kTextureOnlyFragmentSource = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// No texture coordinate is declared here, so that lookup yields -1 for plain programs.
constexpr const char* kPlainVertexSource = R"(#version 100
attribute vec2 a_position;
attribute vec4 a_color;
uniform vec2 u_scale;
uniform vec2 u_offset;
varying lowp vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale + u_offset, 0.0, 1.0);
    v_color = a_color;
}
)";

constexpr const char* kPlainFragmentSource = R"(#version 100
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// GL has separate queries for shaders and programs, so the flag must match the object; an empty
// log gives an empty string.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        if (isProgram) {
            glGetProgramInfoLog(object, length, nullptr, text.data());
        } else {
            glGetShaderInfoLog(object, length, nullptr, text.data());
        }
    }
    return text;
}

// Returns a shader the caller must delete, or 0 once the reason has been logged.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    if (shader == 0) {
        log(LogLevel::Error, "RENDER", "cannot create a shader (no current GL context?)");
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log(LogLevel::Error, "RENDER", "shader does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool RendererProgram::build(Kind kind) {
    const bool plain = kind == Kind::Plain;
    GLuint vertex = compile(GL_VERTEX_SHADER, plain ? kPlainVertexSource : kVertexSource);
    GLuint fragment =
        compile(GL_FRAGMENT_SHADER, plain                       ? kPlainFragmentSource
                                    : kind == Kind::TextureOnly ? kTextureOnlyFragmentSource
                                                                : kFragmentSource);
    if (vertex == 0 || fragment == 0) {
        // Deleting 0 is ignored by GL, so this frees whichever of the two did compile.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log(LogLevel::Error, "RENDER", "shader program does not link: " + infoLog(program, true));
        // The log had to be read before this, and zeroing the handle leaves destroy() nothing to
        // delete.
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    // A name that is not active in the linked program gives -1. GL ignores uniform calls on -1,
    // but an attribute at -1 must be skipped by the caller.
    position = glGetAttribLocation(program, "a_position");
    texCoord = glGetAttribLocation(program, "a_texCoord");
    color = glGetAttribLocation(program, "a_color");
    scale = glGetUniformLocation(program, "u_scale");
    offset = glGetUniformLocation(program, "u_offset");
    texture = glGetUniformLocation(program, "u_texture");
    return true;
}

// Can be called repeatedly: the reset puts the handle back to 0 and the locations to -1.
void RendererProgram::destroy() {
    if (program != 0) {
        glDeleteProgram(program);
    }
    *this = RendererProgram{};
}

}  // namespace engine
