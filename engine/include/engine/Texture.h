#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// Decoded RGBA pixels (straight alpha, rows top to bottom) that the renderer uploads on first
// use. The pixels stay in memory so a lost GL context can be refilled from them.
class Texture {
public:
    Texture(std::string source, int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& source() const { return source_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // Size in design units: pixels divided by the content scale factor.
    Size contentSize() const;
    void replacePixels(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba);

    // The renderer's handle; 0 means "upload before drawing".
    unsigned glName() const { return glName_; }
    void setGlName(unsigned name) { glName_ = name; }
    // Forgets the GL name without deleting it (the context it belonged to is gone).
    void dropGlName() { glName_ = 0; }
    // Bumped whenever the pixels change so the renderer re-uploads.
    uint32_t revision() const { return revision_; }

    // Every texture alive, for reloads after a context loss.
    static const std::vector<Texture*>& all();

private:
    std::string source_;
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    unsigned glName_ = 0;
    uint32_t revision_ = 1;
};

}  // namespace engine
