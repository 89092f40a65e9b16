/*
 * Owns one SDL window and its OpenGL ES 2 context, from creation to teardown. open has to succeed
 * before the other operations are of use, since they hand the window straight to SDL.
 * recreateContext keeps the window and replaces only the context, so the caller must load its GL
 * objects again afterwards.
 */
#include "GlSurface.h"

#include <string>

#include "engine/Log.h"

namespace {

// SDL reads these attributes when it creates a window or a context, so they must be set before
// either.
void requestGles2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

GlSurface::~GlSurface() {
    // The context goes before the window it draws to. It may be null while the window exists,
    // after recreateContext has failed.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

bool GlSurface::open(engine::Size pixels, bool resizable) {
    requestGles2();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window_ =
        SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(pixels.width), static_cast<int>(pixels.height), flags);
    if (window_ == nullptr) {
        engine::log(engine::LogLevel::Error, "HOST",
                    std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        engine::log(engine::LogLevel::Error, "HOST",
                    std::string("cannot create a GLES2 context: ") + SDL_GetError());
        // Dropping the window too leaves both members null, so the destructor has nothing left to
        // free.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

bool GlSurface::recreateContext() {
    // The old context is unbound before it is deleted.
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    requestGles2();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        engine::log(engine::LogLevel::Error, "HOST",
                    std::string("cannot re-create the GLES2 context: ") + SDL_GetError());
        return false;
    }
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}

void GlSurface::swap() {
    SDL_GL_SwapWindow(window_);
}

engine::Size GlSurface::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}
