#include "engine/Texture.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "PixelScan.h"
#include "engine/Log.h"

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
    learnTraits();
}

Texture::~Texture() {
    // A hold outliving its texture would count down freed memory.
    assert(holders_ == 0);
    auto& live = registry();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Size Texture::contentSize(float factor) const {
    return {static_cast<float>(width_) / factor, static_cast<float>(height_) / factor};
}

void Texture::replacePixels(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba) {
    width_ = pixelWidth;
    height_ = pixelHeight;
    rgba_ = std::move(rgba);
    ++revision_;
    traits_ = {};
    learnTraits();
}

const std::vector<uint8_t>& Texture::pixelsForUpload() {
    if (!rgba_.empty() || !pixelSource_ || width_ <= 0 || height_ <= 0) {
        return rgba_;
    }
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    if (!pixelSource_(width, height, rgba)) {
        log(LogLevel::Error, "TEXTURE", "cannot fetch the pixels of '" + source_ + "'");
    } else if (width != width_ || height != height_) {
        // Sprites cut their rectangles from the first size; other pixels would not fit them.
        log(LogLevel::Error, "TEXTURE", "'" + source_ + "' changed size since it was loaded");
    } else {
        rgba_ = std::move(rgba);
        traits_ = {};
        learnTraits();
    }
    return rgba_;
}

void Texture::dropGlName() {
    glName_ = 0;
    if (pixelSource_ && rgba_.empty()) {
        traits_ = {};
    }
}

void Texture::uploaded() {
    if (pixelSource_) {
        // shrink_to_fit may keep the block; swapping with an empty vector frees it.
        std::vector<uint8_t>().swap(rgba_);
    }
}

bool Texture::marginWorthLeavingOut() const {
    const auto core = static_cast<long>(traits_.coreWidth) * traits_.coreHeight;
    const auto whole = static_cast<long>(width_) * height_;
    // A coloured margin costs calls of its own: worth it for a big picture only.
    constexpr long kLargeMargin = 256L * 256L;
    return traits_.known && core < whole &&
           (traits_.margin.a == 0 || (core * 2 <= whole && whole - core >= kLargeMargin));
}

void Texture::learnTraits() {
    if (traits_.known || width_ <= 0 || height_ <= 0 ||
        rgba_.size() < static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
        return;
    }
    traits_ = scanPixels(rgba_.data(), width_, height_);
}

const std::vector<Texture*>& Texture::all() {
    return registry();
}

}  // namespace engine
