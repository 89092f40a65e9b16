#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/SpriteFrame.h"
#include "gameplay/LevelPlayState.h"
#include "geometry/PolygonObj.h"

namespace engine {
class Node;
}

// A running level at one moment between two frames, as a value: LevelFace takes one and puts
// it back, and the level then plays on exactly as it did from that moment. Only the level it
// was taken from, still on the same screen build, takes it back.
class LevelSnapshot {
private:
    friend class LevelFace;

    // How a node of the level's tree stood: what the drive reads back from its pictures (the
    // pedal's travel, the wheel's turn, the car's heading, the crash banner's slide) and what
    // the player sees of them.
    struct NodeLook {
        const engine::Node* node = nullptr;
        engine::Vec2 position;
        float rotation = 0.f;
        float scaleX = 1.f;
        float scaleY = 1.f;
        uint8_t opacity = 255;
        engine::Color3B color;
        bool visible = true;
    };
    // The part of the car or the lot that changes; they are placed anew from it each frame.
    struct ObjectMotion {
        engine::Vec2 mapPos;
        float speed = 0.f;
        float steerGain = 0.f;
        float turnRate = 0.f;
        float stepX = 0.f;
        float stepY = 0.f;
        float blinkTimer = 0.f;
    };

    // The looks of every node below `root` but the `placed` ones (sorted), and putting them
    // back on the nodes still there.
    void TakeLooks(const engine::Node& root, const std::vector<const engine::Node*>& placed);
    void PutLooks(engine::Node& root) const;

    const void* level_ = nullptr;
    int screenBuild_ = 0;
    LevelPlayState state_;
    std::vector<ObjectMotion> objects_;
    PolygonObj carPolygon_;
    engine::SpriteFrame carFrame_;
    // Sorted by node, so a node added or gone since is passed over.
    std::vector<NodeLook> looks_;
    float mapX_ = 0.f;
    float mapY_ = 0.f;
    bool started_ = false;
    double clockElapsed_ = 0.0;
    std::string clockText_;
};
