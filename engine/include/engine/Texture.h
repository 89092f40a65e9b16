#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/PixelTraits.h"

namespace engine {

// RGBA pixels (straight alpha, rows top to bottom) that the renderer uploads on first use.
// A texture that knows where its pixels come from (an image file, a label's text) may start
// without them (an image file is decoded when first drawn), lets them go once the driver holds
// them and fetches them again only when a lost GL context needs them; one without such a
// source keeps them, as they exist nowhere else.
class Texture {
public:
    using PixelTraits = engine::PixelTraits;

    // Fills `rgba` with the pixels; false when they cannot be had.
    using PixelSource = std::function<bool(int& width, int& height, std::vector<uint8_t>& rgba)>;

    Texture(std::string source, int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& source() const { return source_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Empty before the first upload of a texture with a source, and once let go after one.
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // Size in design units: pixels divided by the content scale factor.
    Size contentSize(float contentScaleFactor) const;
    void replacePixels(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba);

    void setPixelSource(PixelSource source) { pixelSource_ = std::move(source); }
    // The pixels for an upload, fetched from the source when it does not hold them; empty
    // when the source fails or gives another size than the texture has.
    const std::vector<uint8_t>& pixelsForUpload();
    // Called once the driver holds the pixels: lets them go when they can be fetched again.
    void uploaded();

    // The renderer's handle; 0 means "upload before drawing".
    unsigned glName() const { return glName_; }
    void setGlName(unsigned name) { glName_ = name; }
    // Forgets the GL name without deleting it (the context it belonged to is gone). Pixels that
    // will be fetched again may have changed at their source: what was learnt of them goes too.
    void dropGlName();
    // Bumped whenever the pixels change so the renderer re-uploads.
    uint32_t revision() const { return revision_; }
    // Unknown until the pixels have been had once.
    const PixelTraits& traits() const { return traits_; }
    // The flat margin is clear, or large and at least half the image: worth drawing as a plain
    // colour (or not at all) round the core.
    bool marginWorthLeavingOut() const;

    // How many TextureRefs hold it; the cache frees a texture of its own only when none does.
    int holders() const { return holders_; }
    // Its cache has gone while something held it: the last hold to go deletes it.
    void orphan() { orphaned_ = true; }

    // Every texture alive, for reloads after a context loss.
    static const std::vector<Texture*>& all();

private:
    friend class TextureRef;
    void learnTraits();

    std::string source_;
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    PixelSource pixelSource_;
    unsigned glName_ = 0;
    uint32_t revision_ = 1;
    PixelTraits traits_;
    int holders_ = 0;
    bool orphaned_ = false;
};

}  // namespace engine
