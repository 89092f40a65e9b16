#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Geometry.h"
#include "engine/TextureRef.h"

namespace engine {

// A rectangle of a texture, in design units (texels = rect x content scale factor), origin at
// the image's top-left corner, y down. A frame holds its texture, so a cached frame keeps it.
struct SpriteFrame {
    TextureRef texture;
    Rect rect;
};

// Frames kept by name; the runtime owns the one cache. Adding under a name that exists keeps the
// first frame.
class SpriteFrameCache {
public:
    const SpriteFrame* find(std::string_view name) const;
    const SpriteFrame* add(std::string name, SpriteFrame frame);
    void removeAll();

private:
    std::unordered_map<std::string, std::unique_ptr<SpriteFrame>> frames_;
};

}  // namespace engine
