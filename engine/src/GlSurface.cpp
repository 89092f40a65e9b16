/*
 * Owns one SDL window and the GLES2 context bound to it, and keeps the text of the last failure.
 * Opening closes the old pair, sets the GL attributes, then creates the window, the context and
 * the binding in that order; a failed step closes what was built. The context can be replaced
 * while the window stays. Swapping, finishing and measuring work on whatever pair is open.
 */
#include "engine/GlSurface.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <utility>

#include "engine/Log.h"

namespace engine {

// SDL applies these attributes to windows and contexts created afterwards, so this runs before
// either is made.
void GlSurface::requestGles2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The game draws in painter's order and never tests depth: a depth buffer (SDL asks for one
    // by default) would only take two more bytes a pixel.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

GlSurface::~GlSurface() {
    close();
}

bool GlSurface::fail(std::string what) {
    // Reads SDL's error text at once, since later SDL calls may overwrite it.
    error_ = std::move(what) + ": " + SDL_GetError();
    log(LogLevel::Error, "GL", error_);
    return false;
}

void GlSurface::close() {
    if (context_ != nullptr) {
        // Unbind, delete the context, then destroy the window: the context depends on the window
        // it was made for.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

bool GlSurface::open(const Options& options) {
    close();
    requestGles2();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, static_cast<int>(options.pixels.width),
                               static_cast<int>(options.pixels.height), flags);
    if (window_ == nullptr) {
        return fail("cannot open a window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        // The failure is recorded before close(), whose own SDL calls could change the error text.
        fail("cannot create a GLES2 context");
        close();
        return false;
    }
    if (!makeCurrent()) {
        close();
        return false;
    }
    error_.clear();
    return true;
}

bool GlSurface::recreateContext() {
    if (window_ == nullptr) {
        return fail("no window to make a context for");
    }
    SDL_GL_MakeCurrent(window_, nullptr);
    // GL objects go with their context, so textures and buffers must be uploaded again after this.
    SDL_GL_DeleteContext(context_);
    requestGles2();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        return fail("cannot re-create the GLES2 context");
    }
    return makeCurrent();
}

bool GlSurface::makeCurrent() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        return fail("cannot make the GLES2 context current");
    }
    return true;
}

void GlSurface::swap() const {
    SDL_GL_SwapWindow(window_);
}

void GlSurface::finish() {
    glFinish();
}

// Measured in pixels, not window units: on a high-density display a window 400 units wide may give
// 800 here.
Size GlSurface::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
