#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace gen {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

Color withAlpha(Color c, std::uint8_t a);
Color mix(Color a, Color b, float t);  // t = 0 gives a, 1 gives b

struct Point {
    float x = 0, y = 0;
};

// An RGBA picture painted with anti-aliased flat shapes (signed distance fields), y down.
class Canvas {
public:
    Canvas(int width, int height, Color fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints where the signed distance (negative inside) is below half a pixel, with the
    // colour the paint function gives for each pixel centre.
    void fillShape(float left, float top, float right, float bottom,
                   const std::function<float(float, float)>& distance,
                   const std::function<Color(float, float)>& paint);

    void rect(float x, float y, float w, float h, Color c);
    void roundRect(float x, float y, float w, float h, float radius, Color c);
    void roundRectGradient(float x, float y, float w, float h, float radius, Color top,
                           Color bottom);
    void roundRectOutline(float x, float y, float w, float h, float radius, float thickness,
                          Color c);
    void circle(float cx, float cy, float r, Color c);
    void ring(float cx, float cy, float r, float thickness, Color c);
    void line(Point a, Point b, float thickness, Color c);
    void polygon(const std::vector<Point>& points, Color c);
    void star(float cx, float cy, float outer, float inner, Color c);

    // Replaces every pixel by what the function makes of its position and current colour.
    void transform(const std::function<Color(int, int, Color)>& f);

    // Composites another canvas over this one with its top-left corner at (x, y).
    void draw(const Canvas& source, int x, int y);

    void blend(int x, int y, Color c, float coverage);
    Color at(int x, int y) const { return pixels_[y * width_ + x]; }

    // Writes the picture as a PNG; false when the file cannot be written.
    bool savePng(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace gen
