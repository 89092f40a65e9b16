/*
 * Appends solid rectangles as quads without a texture and counts the stretches of equal texture in
 * the queue.
 */
#include "engine/RenderQueue.h"

namespace engine {

void RenderQueue::pushColor(const Rect& rect, Color4B color) {
    Quad quad{};
    quad.texture = nullptr;
    quad.corners[0] = {rect.minX(), rect.minY(), 0.f, 0.f, color};
    quad.corners[1] = {rect.maxX(), rect.minY(), 0.f, 0.f, color};
    quad.corners[2] = {rect.maxX(), rect.maxY(), 0.f, 0.f, color};
    quad.corners[3] = {rect.minX(), rect.maxY(), 0.f, 0.f, color};
    quads_.push_back(quad);
}

size_t RenderQueue::textureRuns() const {
    size_t runs = 0;
    const Texture* previous = nullptr;
    for (size_t i = 0; i < quads_.size(); ++i) {
        // The first quad needs its own test, since a null texture equals the initial previous:
        // null, null, A, null makes three runs.
        if (i == 0 || quads_[i].texture != previous) {
            ++runs;
        }
        previous = quads_[i].texture;
    }
    return runs;
}

}  // namespace engine
