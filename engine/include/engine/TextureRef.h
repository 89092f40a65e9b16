#pragma once

#include <utility>

#include "engine/Texture.h"

namespace engine {

// A hold on a texture: while one exists the texture cache keeps that texture. Sprites, batches
// and sprite frames hold their texture through one; the renderer's frame queue, which lives for
// a frame, and code that only looks use plain pointers. Copying is a counter step, no allocation.
class TextureRef {
public:
    TextureRef() = default;
    // Implicit, so a frame or sprite is made from the texture the cache hands out.
    TextureRef(Texture* texture) : texture_(texture) { hold(); }
    TextureRef(const TextureRef& other) : texture_(other.texture_) { hold(); }
    TextureRef(TextureRef&& other) noexcept : texture_(std::exchange(other.texture_, nullptr)) {}
    TextureRef& operator=(TextureRef other) noexcept {
        std::swap(texture_, other.texture_);
        return *this;
    }
    ~TextureRef() { release(); }

    Texture* get() const { return texture_; }
    Texture* operator->() const { return texture_; }
    explicit operator bool() const { return texture_ != nullptr; }

private:
    void hold() {
        if (texture_ != nullptr) {
            ++texture_->holders_;
        }
    }
    void release() {
        if (texture_ != nullptr && --texture_->holders_ == 0 && texture_->orphaned_) {
            delete texture_;
        }
    }

    Texture* texture_ = nullptr;
};

}  // namespace engine
