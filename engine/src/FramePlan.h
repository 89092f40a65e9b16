#pragma once

#include <cstddef>
#include <vector>

#include "engine/Geometry.h"
#include "engine/RenderQueue.h"
#include "engine/RenderSavings.h"

namespace engine {

// Design units to surface pixels, as the viewport maps them.
struct PixelMapping {
    float originX, originY, scaleX, scaleY;
};

// Where a frame lands: the mapping, and the part of the design space that reaches the surface.
struct FrameTarget {
    PixelMapping map;
    Rect drawn;  // design units
    int surfaceWidth = 0, surfaceHeight = 0;
    // A scissor leaves the clear showing round it.
    bool scissored = false;
};

// Consecutive quads that go out in one draw call.
struct DrawRun {
    enum class Shader {
        Modulated,    // texture times vertex colour (nullptr texture: the white texel)
        TextureOnly,  // the texture's colour as it is
        Plain,        // the vertex colour, no texture sampled
    };
    const Texture* texture = nullptr;  // an image, an atlas page, or nullptr for plain colour
    Shader shader = Shader::Modulated;
    bool blend = true;
    bool nearest = false;
    size_t firstQuad = 0;
    size_t quadCount = 0;
    float pixels = 0.f;  // the area its quads' boxes cover on the surface
};

// Turns a frame's queue into the vertices and draw runs the renderer sends, leaving out what
// the savings allow, and tells whether the surface needs its clear. Storage is kept between
// frames.
class FramePlan {
public:
    void build(const RenderQueue& queue, const FrameTarget& target, const RenderSavings& savings);
    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<DrawRun>& runs() const { return runs_; }
    size_t quadsSent() const { return vertices_.size() / 4; }
    bool needsClear() const { return needsClear_; }

private:
    struct PixelSpan {
        int left, right, bottom, top;  // whole pixels, right and top excluded
    };
    void emitQuad(const Quad& quad, bool nearest);
    void emitSplit(const Quad& quad, bool nearest);
    void emitCell(const QuadVertex (&corners)[4], const Texture* texture, bool nearest);
    bool outside(const Rect& bounds) const;
    bool joinLastRun(const DrawRun& run);
    void noteCover(const QuadVertex (&corners)[4]);
    bool coversSurface();

    const FrameTarget* target_ = nullptr;
    const RenderSavings* savings_ = nullptr;
    const TextureAtlas* atlas_ = nullptr;
    std::vector<QuadVertex> vertices_;
    std::vector<DrawRun> runs_;
    std::vector<PixelSpan> cover_;
    std::vector<int> bandEdges_;
    std::vector<PixelSpan> bandSpans_;
    bool needsClear_ = true;
};

}  // namespace engine
