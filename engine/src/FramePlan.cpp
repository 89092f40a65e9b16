#include "FramePlan.h"

#include <algorithm>
#include <cmath>

#include "engine/Texture.h"
#include "engine/TextureAtlas.h"

namespace engine {
namespace {

// A pixel's centre this close to a texel's centre samples the same colour either way.
constexpr float kTexelSlack = 1e-3f;
// A pixel counts as covered only when its centre lies this far inside an edge, so that the
// rasteriser's own rounding of the edge cannot leave it out.
constexpr float kEdgeSlack = 1.f / 64.f;
// Unblended quads covering less than this share of the surface are not worth a call of their
// own between blended ones.
constexpr float kSmallShare = 1.f / 16.f;
// More quads than this that would hide the clear are not worth proving it hidden.
constexpr size_t kMaxCoverSpans = 512;

bool nearWhole(float value) {
    return std::fabs(value - std::round(value)) <= kTexelSlack;
}

// True when the quad covers whole pixels with one texel each, unturned: every pixel's centre
// then falls on a texel's centre, where nearest and linear sampling read the same colour, and
// the cheaper nearest one can be used.
bool texelPerPixel(const Quad& quad, const Texture& texture, const PixelMapping& map) {
    const QuadVertex& bl = quad.corners[0];
    const QuadVertex& br = quad.corners[1];
    const QuadVertex& tr = quad.corners[2];
    const QuadVertex& tl = quad.corners[3];
    if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x || bl.u != tl.u ||
        br.u != tr.u || bl.v != br.v || tl.v != tr.v) {
        return false;
    }
    const float left = map.originX + bl.x * map.scaleX;
    const float right = map.originX + br.x * map.scaleX;
    const float bottom = map.originY + bl.y * map.scaleY;
    const float top = map.originY + tl.y * map.scaleY;
    const auto w = static_cast<float>(texture.pixelWidth());
    const auto h = static_cast<float>(texture.pixelHeight());
    const float texelsAcross = (br.u - bl.u) * w;
    const float texelsUp = (bl.v - tl.v) * h;
    return nearWhole(left) && nearWhole(right) && nearWhole(bottom) && nearWhole(top) &&
           nearWhole(bl.u * w) && nearWhole(tl.v * h) &&
           std::fabs(std::fabs(texelsAcross) - std::fabs(right - left)) <= kTexelSlack &&
           std::fabs(std::fabs(texelsUp) - std::fabs(top - bottom)) <= kTexelSlack;
}

Rect boundsOf(const QuadVertex (&c)[4]) {
    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {minX, minY, maxX - minX, maxY - minY};
}

bool allOpaque(const QuadVertex (&c)[4]) {
    return c[0].color.a == 255 && c[1].color.a == 255 && c[2].color.a == 255 && c[3].color.a == 255;
}

bool allWhite(const QuadVertex (&c)[4]) {
    constexpr Color4B white{255, 255, 255, 255};
    return c[0].color == white && c[1].color == white && c[2].color == white && c[3].color == white;
}

// What the quad's pixels come out as does not depend on what was under them.
bool overwrites(const QuadVertex (&c)[4], const Texture* texture) {
    return allOpaque(c) && (texture == nullptr || texture->traits().opaque);
}

// The image texels the quad reads lie inside the part of the image on the page.
bool readsInside(const QuadVertex (&c)[4], const Texture& texture, const TextureAtlas::Entry& e) {
    const auto w = static_cast<float>(texture.pixelWidth());
    const auto h = static_cast<float>(texture.pixelHeight());
    for (const QuadVertex& v : c) {
        const float x = v.u * w;
        const float y = v.v * h;
        if (x < static_cast<float>(e.x) - kTexelSlack ||
            x > static_cast<float>(e.x + e.width) + kTexelSlack ||
            y < static_cast<float>(e.y) - kTexelSlack ||
            y > static_cast<float>(e.y + e.height) + kTexelSlack) {
            return false;
        }
    }
    return true;
}

Vec2 lerp(Vec2 a, Vec2 b, float f) {
    return a + (b - a) * f;
}

// The texture's colour times the vertex colour, when GL would come to exactly that byte.
bool exactProduct(Color4B texel, Color4B shade, Color4B& product) {
    const uint8_t t[4] = {texel.r, texel.g, texel.b, texel.a};
    const uint8_t s[4] = {shade.r, shade.g, shade.b, shade.a};
    uint8_t p[4];
    for (int i = 0; i < 4; ++i) {
        const int both = t[i] * s[i];
        if (both % 255 != 0) {
            return false;
        }
        p[i] = static_cast<uint8_t>(both / 255);
    }
    product = {p[0], p[1], p[2], p[3]};
    return true;
}

// Where along one side of a quad the core's two edges fall, as fractions 0..1 of the side from
// its first corner, and the texture coordinate there; the side reads from `from` to `to`.
struct SideCuts {
    float at[4];  // 0, the two cuts, 1
    float uv[4];
};

bool cutSide(float from, float to, int texels, int coreLow, int coreHigh, SideCuts& cuts) {
    const auto size = static_cast<float>(texels);
    const float start = from * size;
    const float stop = to * size;
    if (start == stop) {
        return false;
    }
    const auto fraction = [&](int texel) {
        return std::clamp((static_cast<float>(texel) - start) / (stop - start), 0.f, 1.f);
    };
    float a = fraction(coreLow);
    float b = fraction(coreHigh);
    float uvA = static_cast<float>(coreLow) / size;
    float uvB = static_cast<float>(coreHigh) / size;
    if (a > b) {
        std::swap(a, b);
        std::swap(uvA, uvB);
    }
    const auto at = [&](float f, float uv) { return f <= 0.f ? from : f >= 1.f ? to : uv; };
    cuts = {{0.f, a, b, 1.f}, {from, at(a, uvA), at(b, uvB), to}};
    return true;
}

}  // namespace

void FramePlan::build(const RenderQueue& queue, const FrameTarget& target,
                      const RenderSavings& savings) {
    target_ = &target;
    savings_ = &savings;
    atlas_ = savings.atlas ? queue.atlas() : nullptr;
    vertices_.clear();
    runs_.clear();
    cover_.clear();
    const std::vector<Quad>& quads = queue.quads();
    size_t first = 0;
    while (first < quads.size()) {
        // The sampling of a run of one image is chosen for the whole run, as it always was.
        const Texture* texture = quads[first].texture;
        bool exact = texture != nullptr;
        size_t end = first;
        for (; end < quads.size() && quads[end].texture == texture; ++end) {
            exact = exact && texelPerPixel(quads[end], *texture, target.map);
        }
        for (size_t i = first; i < end; ++i) {
            emitQuad(quads[i], exact);
        }
        first = end;
    }
    needsClear_ = !savings.clearOnlyUncovered || target.scissored || !coversSurface();
}

void FramePlan::emitQuad(const Quad& quad, bool nearest) {
    const Texture* texture = quad.texture;
    if (savings_->cullOffscreen && outside(boundsOf(quad.corners))) {
        return;
    }
    if (texture != nullptr && !texture->traits().known && texture->glName() == 0) {
        // About to be uploaded: its pixels are fetched now rather than at the bind, so that
        // what is learnt of them serves this frame as it will every later one, and a frame
        // does not depend on which frames were drawn before it.
        const_cast<Texture*>(texture)->pixelsForUpload();
    }
    if (savings_->flatMargins && texture != nullptr && texture->marginWorthLeavingOut()) {
        emitSplit(quad, nearest);
        return;
    }
    emitCell(quad.corners, texture, nearest);
}

// A quad of an image with a wide flat margin becomes a 3 x 3 grid over the image's core: the
// core's cell keeps the texture, the others are the margin's colour (or nothing, where it is
// clear). The cells share their corners exactly, so no pixel is left out or drawn twice.
void FramePlan::emitSplit(const Quad& quad, bool nearest) {
    const Texture& texture = *quad.texture;
    const QuadVertex& bl = quad.corners[0];
    const QuadVertex& br = quad.corners[1];
    const QuadVertex& tr = quad.corners[2];
    const QuadVertex& tl = quad.corners[3];
    const Color4B shade = bl.color;
    const Texture::PixelTraits& traits = texture.traits();
    Color4B margin;
    const bool spriteLike = bl.u == tl.u && br.u == tr.u && bl.v == br.v && tl.v == tr.v &&
                            shade == br.color && shade == tr.color && shade == tl.color &&
                            std::fabs(bl.x + tr.x - br.x - tl.x) <= 1e-3f &&
                            std::fabs(bl.y + tr.y - br.y - tl.y) <= 1e-3f;
    SideCuts across{}, up{};
    const bool clearMargin = traits.margin.a == 0;
    if (!spriteLike || (!clearMargin && !exactProduct(traits.margin, shade, margin)) ||
        !cutSide(bl.u, br.u, texture.pixelWidth(), traits.coreX, traits.coreX + traits.coreWidth,
                 across) ||
        !cutSide(bl.v, tl.v, texture.pixelHeight(), traits.coreY, traits.coreY + traits.coreHeight,
                 up)) {
        emitCell(quad.corners, &texture, nearest);
        return;
    }
    Vec2 grid[4][4];
    const Vec2 corners[4] = {{bl.x, bl.y}, {br.x, br.y}, {tr.x, tr.y}, {tl.x, tl.y}};
    for (int k = 0; k < 4; ++k) {
        const bool end = k == 0 || k == 3;
        grid[0][k] = end ? corners[k == 0 ? 0 : 1] : lerp(corners[0], corners[1], across.at[k]);
        grid[3][k] = end ? corners[k == 0 ? 3 : 2] : lerp(corners[3], corners[2], across.at[k]);
    }
    for (int j = 1; j < 3; ++j) {
        for (int k = 0; k < 4; ++k) {
            grid[j][k] = lerp(grid[0][k], grid[3][k], up.at[j]);
        }
    }
    // The cells do not overlap, so their order is free: the core first, next to the quads
    // before it that may share its texture, then the colour cells together.
    constexpr int kCells[9][2] = {{1, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 1},
                                  {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (const auto& [i, j] : kCells) {
        if (across.at[i + 1] <= across.at[i] || up.at[j + 1] <= up.at[j]) {
            continue;
        }
        const bool core = i == 1 && j == 1;
        if (!core && (clearMargin || margin.a == 0)) {
            continue;  // blending a clear colour leaves every pixel as it was
        }
        const Color4B color = core ? shade : margin;
        const auto vertex = [&](int row, int column) {
            return QuadVertex{grid[row][column].x, grid[row][column].y,
                              core ? across.uv[column] : 0.f, core ? up.uv[row] : 0.f, color};
        };
        const QuadVertex cell[4] = {vertex(j, i), vertex(j, i + 1), vertex(j + 1, i + 1),
                                    vertex(j + 1, i)};
        emitCell(cell, core ? &texture : nullptr, nearest);
    }
}

bool FramePlan::outside(const Rect& bounds) const {
    const Rect& drawn = target_->drawn;
    return bounds.maxX() < drawn.minX() || bounds.minX() > drawn.maxX() ||
           bounds.maxY() < drawn.minY() || bounds.minY() > drawn.maxY();
}

void FramePlan::emitCell(const QuadVertex (&corners)[4], const Texture* texture, bool nearest) {
    const Rect bounds = boundsOf(corners);
    const Rect& drawn = target_->drawn;
    if (savings_->cullOffscreen && outside(bounds)) {
        return;
    }
    const size_t first = vertices_.size();
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    DrawRun run;
    run.texture = texture;
    if (texture != nullptr && atlas_ != nullptr) {
        const TextureAtlas::Entry* entry = atlas_->find(texture);
        if (entry != nullptr && readsInside(corners, *texture, *entry)) {
            const auto w = static_cast<float>(texture->pixelWidth());
            const auto h = static_cast<float>(texture->pixelHeight());
            const auto pageW = static_cast<float>(entry->page->pixelWidth());
            const auto pageH = static_cast<float>(entry->page->pixelHeight());
            for (size_t i = first; i < first + 4; ++i) {
                QuadVertex& v = vertices_[i];
                v.u = (static_cast<float>(entry->offsetX) + v.u * w) / pageW;
                v.v = (static_cast<float>(entry->offsetY) + v.v * h) / pageH;
            }
            run.texture = entry->page;
        }
    }
    const bool opaque = overwrites(corners, texture);
    if (savings_->lightShaders) {
        run.shader = texture == nullptr  ? DrawRun::Shader::Plain
                     : allWhite(corners) ? DrawRun::Shader::TextureOnly
                                         : DrawRun::Shader::Modulated;
    }
    run.blend = !(savings_->opaqueUnblended && opaque);
    run.nearest = texture != nullptr && nearest;
    run.firstQuad = first / 4;
    run.quadCount = 1;
    const float visibleWidth =
        std::min(bounds.maxX(), drawn.maxX()) - std::max(bounds.minX(), drawn.minX());
    const float visibleHeight =
        std::min(bounds.maxY(), drawn.maxY()) - std::max(bounds.minY(), drawn.minY());
    run.pixels = std::max(0.f, visibleWidth) * target_->map.scaleX * std::max(0.f, visibleHeight) *
                 target_->map.scaleY;
    if (!runs_.empty() && joinLastRun(run)) {
        // drawn with the quads before it
    } else {
        runs_.push_back(run);
    }
    if (savings_->clearOnlyUncovered && opaque) {
        noteCover(corners);
    }
}

// Blending an opaque quad changes none of its pixels: a small one goes out blended with the
// blended quads round it rather than in a call of its own, and a small unblended run turns
// blended to take in the blended quad after it.
bool FramePlan::joinLastRun(const DrawRun& run) {
    DrawRun& last = runs_.back();
    if (last.texture != run.texture || last.shader != run.shader || last.nearest != run.nearest) {
        return false;
    }
    const float small = static_cast<float>(target_->surfaceWidth) *
                        static_cast<float>(target_->surfaceHeight) * kSmallShare;
    const bool joins = last.blend == run.blend || (last.blend && run.pixels < small) ||
                       (!last.blend && last.pixels < small);
    if (joins) {
        last.blend = last.blend || run.blend;
        last.pixels += run.pixels;
        ++last.quadCount;
    }
    return joins;
}

// An unturned rectangle that overwrites its pixels: the whole pixels whose centres it holds.
void FramePlan::noteCover(const QuadVertex (&c)[4]) {
    if (cover_.size() >= kMaxCoverSpans) {
        return;
    }
    const Rect b = boundsOf(c);
    for (const QuadVertex& v : c) {
        if ((v.x != b.minX() && v.x != b.maxX()) || (v.y != b.minY() && v.y != b.maxY())) {
            return;
        }
    }
    if (c[0].x == c[2].x || c[0].y == c[2].y || c[1].x == c[3].x || c[1].y == c[3].y) {
        return;
    }
    const PixelMapping& m = target_->map;
    const auto firstCentre = [](float edge) {
        return static_cast<int>(std::floor(edge - 0.5f + kEdgeSlack)) + 1;
    };
    const auto pastLastCentre = [](float edge) {
        return static_cast<int>(std::ceil(edge - 0.5f - kEdgeSlack));
    };
    // The viewport clips what a quad draws; the surface is what must be covered.
    const Rect& d = target_->drawn;
    const float left = m.originX + std::max(b.minX(), d.minX()) * m.scaleX;
    const float right = m.originX + std::min(b.maxX(), d.maxX()) * m.scaleX;
    const float bottom = m.originY + std::max(b.minY(), d.minY()) * m.scaleY;
    const float top = m.originY + std::min(b.maxY(), d.maxY()) * m.scaleY;
    const PixelSpan span{
        std::max(0, firstCentre(left)), std::min(target_->surfaceWidth, pastLastCentre(right)),
        std::max(0, firstCentre(bottom)), std::min(target_->surfaceHeight, pastLastCentre(top))};
    if (span.left < span.right && span.bottom < span.top) {
        cover_.push_back(span);
    }
}

// Whether the spans together hold every pixel of the surface: band by band between the rows
// where a span starts or ends, their columns must join up from the left edge to the right.
bool FramePlan::coversSurface() {
    const int width = target_->surfaceWidth;
    const int height = target_->surfaceHeight;
    if (cover_.empty() || cover_.size() >= kMaxCoverSpans || width <= 0 || height <= 0) {
        return false;
    }
    long area = 0;
    for (const PixelSpan& s : cover_) {
        area += static_cast<long>(s.right - s.left) * (s.top - s.bottom);
    }
    if (area < static_cast<long>(width) * height) {
        return false;
    }
    bandEdges_.clear();
    bandEdges_.push_back(0);
    bandEdges_.push_back(height);
    for (const PixelSpan& s : cover_) {
        bandEdges_.push_back(s.bottom);
        bandEdges_.push_back(s.top);
    }
    std::sort(bandEdges_.begin(), bandEdges_.end());
    bandEdges_.erase(std::unique(bandEdges_.begin(), bandEdges_.end()), bandEdges_.end());
    for (size_t b = 0; b + 1 < bandEdges_.size(); ++b) {
        const int low = bandEdges_[b];
        const int high = bandEdges_[b + 1];
        if (low < 0 || high > height) {
            continue;
        }
        bandSpans_.clear();
        for (const PixelSpan& s : cover_) {
            if (s.bottom <= low && s.top >= high) {
                bandSpans_.push_back(s);
            }
        }
        std::sort(bandSpans_.begin(), bandSpans_.end(),
                  [](const PixelSpan& a, const PixelSpan& c) { return a.left < c.left; });
        int reached = 0;
        for (const PixelSpan& s : bandSpans_) {
            if (s.left > reached) {
                return false;
            }
            reached = std::max(reached, s.right);
        }
        if (reached < width) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
