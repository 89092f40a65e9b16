#pragma once

#include <vector>

#include "engine/Node.h"

class LevelObject;

// A debug view over the map: the outline the crash and parking tests use for every obstacle
// (red), the lot (green) and the car (yellow), so a content author or a player can see why a
// crash happened. Drive-over objects have no outline to show.
class CollisionOutlines : public engine::Node {
public:
    explicit CollisionOutlines(const std::vector<LevelObject>& objects);

    // Whether new levels get the view; the desktop host turns it on with --debug-collision.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    void draw(engine::RenderQueue& queue,
              const engine::AffineTransform& nodeToWorld) const override;

private:
    const std::vector<LevelObject>& objects_;
};
