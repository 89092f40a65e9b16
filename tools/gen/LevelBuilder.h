#pragma once

#include "ObjectTypes.h"

#include <string>
#include <vector>

namespace gen {

// Level pixels with y growing downwards.
struct Vec {
    double x = 0, y = 0;
};

// One object placed by its centre and clockwise rotation in degrees.
struct Placement {
    const ObjectType* type;
    double cx, cy;
    int rot;
};

// Half the size of the rotated rectangle's bounding box.
Vec halfBounds(const ObjectType& type, double rotDegrees);

// Collects the objects of one level, by centre, and writes the level file. The playable area
// runs from (0, 0) to (width, height) in level pixels; the ground reaches well beyond it so
// the view never shows the void.
class LevelBuilder {
public:
    LevelBuilder(int width, int height, const std::string& insideGround,
                 const std::string& outsideGround);

    int width() const { return width_; }
    int height() const { return height_; }

    void place(const std::string& id, double cx, double cy, int rot = 0);
    void car(double cx, double cy, int rot = 0);
    void lot(const std::string& id, double cx, double cy, int rot = 0);

    // Objects of one type spaced evenly from a to b (both ends included), turned along it.
    void row(const std::string& id, Vec a, Vec b, double spacing, int rot);
    // Walls along the border of the playable area.
    void borderWalls();

    // True when the object would cover no obstacle, the car or the lot, nor, for an overlay,
    // a direction arrow or the ground inside the border walls (for pictures placed where there
    // is room).
    bool clearOfEverything(const std::string& id, double cx, double cy, int rot = 0) const;

    // What keeps the level from being played as designed, one line each: no car or lot, the
    // car starting on an obstacle, an obstacle on the lot, a picture covering an obstacle, the
    // car or the lot, an overlay covering a direction arrow or hanging over the ground inside
    // the border walls, where a drive or the lot's approach may pass under it. Tested with the
    // game's own outlines and crash test.
    std::vector<std::string> problems() const;

    std::string xml(const std::string& description) const;

private:
    struct Item {
        Placement placement;
        int x, y;  // top-left corner of the bounding box, as written
    };
    Item make(const std::string& id, double cx, double cy, int rot) const;

    int width_, height_;
    std::vector<Item> items_;
    int carIndex_ = -1;
    int lotIndex_ = -1;
};

}  // namespace gen
