#include "engine/Texture.h"

#include <algorithm>
#include <utility>

#include "engine/Director.h"

namespace engine {

namespace {
// Never destroyed: textures held by other statics (the cache, the director's scenes) die at
// exit in an order of their own and must still find it.
std::vector<Texture*>& registry() {
    static auto* live = new std::vector<Texture*>();
    return *live;
}
}  // namespace

Texture::Texture(std::string source, int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba)
    : source_(std::move(source)), width_(pixelWidth), height_(pixelHeight), rgba_(std::move(rgba)) {
    registry().push_back(this);
}

Texture::~Texture() {
    auto& live = registry();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Size Texture::contentSize() const {
    const float factor = Director::instance().contentScaleFactor();
    return {static_cast<float>(width_) / factor, static_cast<float>(height_) / factor};
}

void Texture::replacePixels(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba) {
    width_ = pixelWidth;
    height_ = pixelHeight;
    rgba_ = std::move(rgba);
    ++revision_;
}

const std::vector<Texture*>& Texture::all() {
    return registry();
}

}  // namespace engine
