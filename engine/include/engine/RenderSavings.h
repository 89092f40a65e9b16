#pragma once

namespace engine {

// Work a frame can leave out without changing a pixel (the atlas and the flat margins may move a
// linearly sampled texel by one unit). All on by default; all off draws every quad blended from
// its own texture over a cleared surface, for comparisons.
struct RenderSavings {
    // Quads wholly outside the drawn rectangle are not sent.
    bool cullOffscreen = true;
    // Quads of fully opaque images at full opacity are drawn without blending.
    bool opaqueUnblended = true;
    // No clear when unblended quads cover every pixel of the surface.
    bool clearOnlyUncovered = true;
    // Images on the queue's atlas are sampled from its page.
    bool atlas = true;
    // An image whose outside is one flat colour (or clear) is drawn as that colour round a
    // textured core (or as the core alone).
    bool flatMargins = true;
    // Plain colour quads sample no texture; quads of opaque white skip the colour multiply.
    bool lightShaders = true;
};

}  // namespace engine
