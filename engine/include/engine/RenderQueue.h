#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

class Texture;
class TextureAtlas;

struct QuadVertex {
    float x, y;  // design units
    float u, v;
    Color4B color;
};

// One textured quad; texture nullptr means a plain colour.
struct Quad {
    const Texture* texture;
    QuadVertex corners[4];  // bottom-left, bottom-right, top-right, top-left
};

// What a frame draws, in order. Storage is kept between frames so a steady frame allocates
// nothing.
class RenderQueue {
public:
    void clear() {
        quads_.clear();
        atlas_ = nullptr;
    }
    void push(const Quad& quad) { quads_.push_back(quad); }
    // A colour rectangle in design units.
    void pushColor(const Rect& rect, Color4B color);
    const std::vector<Quad>& quads() const { return quads_; }
    // Runs of consecutive quads with the same texture: the draw calls without an atlas.
    size_t textureRuns() const;
    // The pages the renderer may sample the quads' images from; nullptr: their own textures.
    void setAtlas(const TextureAtlas* atlas) { atlas_ = atlas; }
    const TextureAtlas* atlas() const { return atlas_; }

private:
    std::vector<Quad> quads_;
    const TextureAtlas* atlas_ = nullptr;
};

}  // namespace engine
