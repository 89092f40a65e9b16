/*
 * Turns shapes into pixels of an RGBA buffer. Each basic shape gives fillShape a bounding box, a
 * signed distance function and a paint function; fillShape derives the coverage of each pixel and
 * hands it to blend. draw composites through blend too, while transform overwrites pixels
 * directly. savePng passes the buffer to SDL_image without converting it.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace gen {

Color withAlpha(Color c, std::uint8_t a) {
    c.a = a;
    return c;
}

// The clamp keeps a t outside 0 to 1 from wrapping a channel, and rounding goes to the nearest
// value: 200 to 100 at 0.25 gives 175. Alpha is mixed like the other channels.
Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [t](std::uint8_t p, std::uint8_t q) {
        return static_cast<std::uint8_t>(std::lround(p + (q - p) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::blend(int x, int y, Color c, float coverage) {
    // Positions off the canvas are ignored, so shapes and drawn pictures may hang over an edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) {
        return;
    }
    Color& d = pixels_[y * width_ + x];
    const float sa = c.a / 255.0f * std::min(coverage, 1.0f);
    const float da = d.a / 255.0f;
    // Source-over with colours not premultiplied by alpha, hence the division by oa. Half-covered
    // black on opaque white gives grey 128; on an empty pixel it stays black with alpha 128, so
    // edges pick up no fringe.
    const float oa = sa + da * (1.0f - sa);
    // Two fully transparent colours would otherwise divide by zero.
    if (oa <= 0.0f) {
        d = {0, 0, 0, 0};
        return;
    }
    auto channel = [&](std::uint8_t s, std::uint8_t t) {
        const float v = (s * sa + t * da * (1.0f - sa)) / oa;
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b),
         static_cast<std::uint8_t>(std::lround(oa * 255.0f))};
}

void Canvas::fillShape(float left, float top, float right, float bottom,
                       const std::function<float(float, float)>& distance,
                       const std::function<Color(float, float)>& paint) {
    // Coverage reaches half a pixel past the edge, so the box grows by one before it is cut to the
    // canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(left - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top - 1)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(right + 1)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom + 1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            // An edge on a whole number stays crisp: with a right edge at 10, the centre 9.5 has
            // distance -0.5 and full coverage, 10.5 has 0.5 and none. An edge through a pixel's
            // centre gives one half.
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0.0f) {
                blend(x, y, paint(px, py), coverage);
            }
        }
    }
}

namespace {

float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    // A radius above half the shorter side is cut down to it, which yields a pill.
    r = std::min({r, w / 2, h / 2});
    const float cx = x + w / 2;
    const float cy = y + h / 2;
    // fabs folds the point into one quarter of the shape. For a 10 by 10 square at the origin with
    // r 0, (13, 14) gives q (3, 4) and distance 5, and the middle gives -5.
    const float qx = std::fabs(px - cx) - (w / 2 - r);
    const float qy = std::fabs(py - cy) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(float px, float py, Point a, Point b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float len2 = vx * vx + vy * vy;
    // Clamping to the ends gives lines their round caps; a segment of no length counts as its
    // start point, which makes a dot.
    const float t =
        len2 > 0 ? std::clamp(((px - a.x) * vx + (py - a.y) * vy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (a.x + vx * t), py - (a.y + vy * t));
}

}  // namespace

void Canvas::rect(float x, float y, float w, float h, Color c) {
    roundRect(x, y, w, h, 0.0f, c);
}

void Canvas::roundRect(float x, float y, float w, float h, float radius, Color c) {
    fillShape(
        x, y, x + w, y + h,
        [=](float px, float py) { return roundRectDistance(px, py, x, y, w, h, radius); },
        [c](float, float) { return c; });
}

void Canvas::roundRectGradient(float x, float y, float w, float h, float radius, Color top,
                               Color bottom) {
    fillShape(
        x, y, x + w, y + h,
        [=](float px, float py) { return roundRectDistance(px, py, x, y, w, h, radius); },
        [=](float, float py) { return mix(top, bottom, (py - y) / std::max(h, 1.0f)); });
}

void Canvas::roundRectOutline(float x, float y, float w, float h, float radius, float thickness,
                              Color c) {
    fillShape(
        x, y, x + w, y + h,
        [=](float px, float py) {
            // Puts the band inside the shape: thickness 4 covers distances -4 to 0, so the outline
            // does not enlarge the box.
            return std::fabs(roundRectDistance(px, py, x, y, w, h, radius) + thickness / 2) -
                   thickness / 2;
        },
        [c](float, float) { return c; });
}

void Canvas::circle(float cx, float cy, float r, Color c) {
    fillShape(
        cx - r, cy - r, cx + r, cy + r,
        [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; },
        [c](float, float) { return c; });
}

void Canvas::ring(float cx, float cy, float r, float thickness, Color c) {
    fillShape(
        cx - r - thickness, cy - r - thickness, cx + r + thickness, cy + r + thickness,
        [=](float px, float py) {
            // The band straddles r: radius 40 with thickness 10 paints from 35 to 45.
            return std::fabs(std::hypot(px - cx, py - cy) - r) - thickness / 2;
        },
        [c](float, float) { return c; });
}

void Canvas::line(Point a, Point b, float thickness, Color c) {
    const float pad = thickness;
    fillShape(
        std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad, std::max(a.x, b.x) + pad,
        std::max(a.y, b.y) + pad,
        [=](float px, float py) { return segmentDistance(px, py, a, b) - thickness / 2; },
        [c](float, float) { return c; });
}

void Canvas::polygon(const std::vector<Point>& points, Color c) {
    if (points.size() < 3) {
        return;
    }
    float left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    fillShape(
        left, top, right, bottom,
        [&points](float px, float py) {
            float nearest = 1e9f;
            bool inside = false;
            // j trails i and starts at the last point, which closes the outline. Each crossing
            // toggles inside, so the winding direction does not matter and concave shapes work.
            // The unequal y test also skips level edges, which would divide by zero.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                nearest = std::min(nearest, segmentDistance(px, py, a, b));
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            return inside ? -nearest : nearest;
        },
        [c](float, float) { return c; });
}

void Canvas::star(float cx, float cy, float outer, float inner, Color c) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, as y points down, and steps 36 degrees between outer and inner
        // points.
        const float angle = static_cast<float>(-M_PI / 2 + i * M_PI / 5);
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    polygon(points, c);
}

void Canvas::transform(const std::function<Color(int, int, Color)>& f) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Works in place, so an f that reads this same canvas would meet pixels already
            // replaced; turning a picture needs a second canvas as the source.
            pixels_[y * width_ + x] = f(x, y, pixels_[y * width_ + x]);
        }
    }
}

void Canvas::draw(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height(); ++sy) {
        for (int sx = 0; sx < source.width(); ++sx) {
            const Color c = source.at(sx, sy);
            if (c.a > 0) {
                blend(x + sx, y + sy, c, 1.0f);
            }
        }
    }
}

bool Canvas::savePng(const std::filesystem::path& file) const {
    // The surface borrows pixels_ instead of copying them, and freeing it leaves the buffer alone.
    // Pitch and format rely on Color being four bytes in the order r, g, b, a.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace gen
