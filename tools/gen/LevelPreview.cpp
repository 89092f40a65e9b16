/*
 * Renders a level to a PNG by reading the object catalogue and the level XML, turning each placed
 * node with a known id into a piece with a centre and an angle, sorting the pieces by draw layer
 * and blending their texture pixels onto one canvas. Failures travel as text: the first one is
 * kept in a shared string and the function returns early with it. An empty return value means the
 * picture was written.
 */
#include "LevelPreview.h"

#include "AssetList.h"
#include "Canvas.h"
#include "engine/FileRules.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gen {

namespace {

struct Definition {
    std::string texture;
    int x, y, w, h;
    int layer;  // the game's draw order
};

// The first flag that matches decides, so the order of the tests matters: catalogueXml marks
// overlays and backgrounds as IsCollidable too, and testing that first would put a tree_canopy at
// -5, under the cars, instead of at 0. Obstacles carry none of these flags and fall through to -4.
int layerOf(const pugi::xml_node& d) {
    auto yes = [&](const char* name) { return std::string(d.attribute(name).value()) == "Yes"; };
    if (yes("IsOverlay"))
        return 0;
    if (yes("IsUserCar"))
        return -1;
    if (yes("IsParkinglot"))
        return -3;
    if (yes("Isbackground"))
        return -6;
    if (yes("IsCollidable"))
        return -5;
    return -4;
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

}  // namespace

std::string writeLevelPreview(const std::filesystem::path& contentFolder, int levelNumber,
                              const std::filesystem::path& png) {
    const std::string root = (contentFolder / content::kResourceDir).string();
    // Read as the game reads the pack, so a FIFO or a link out of it is refused, not waited on.
    std::string problem;
    // Gives empty text on failure and keeps just the first reason, so callers must look at problem
    // before they use the result.
    const auto read = [&](const std::string& name) {
        engine::FileBytes file = engine::readPackFile(root, name);
        if (!file.bytes && problem.empty()) {
            problem = name + ": " + file.error;
        }
        return std::move(file.bytes).value_or(std::string());
    };
    const std::string catalogueText = read(content::kCatalogueFile);
    const std::string levelText = read(content::levelFile(levelNumber));
    if (!problem.empty()) {
        return problem;
    }
    pugi::xml_document catalogue, level;
    if (!catalogue.load_buffer(catalogueText.data(), catalogueText.size()) ||
        !level.load_buffer(levelText.data(), levelText.size())) {
        return "the object definitions or the level are not well-formed XML";
    }
    std::map<std::string, Definition> definitions;
    for (pugi::xml_node d : catalogue.child("objDfn").children()) {
        // emplace keeps the first definition when an id occurs twice.
        definitions.emplace(d.attribute("id").value(),
                            Definition{d.attribute("texture").value(), d.attribute("x").as_int(),
                                       d.attribute("y").as_int(), d.attribute("width").as_int(),
                                       d.attribute("height").as_int(), layerOf(d)});
    }
    struct Piece {
        // Points into definitions, which must stay unchanged while the pieces are in use.
        const Definition* d;
        double cx, cy, rot;
    };
    std::vector<Piece> pieces;
    double maxX = 0, maxY = 0;
    // The game walks the file backwards; keep that order within each layer.
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node n : level.child("level").children()) {
        nodes.push_back(n);
    }
    std::reverse(nodes.begin(), nodes.end());
    for (const pugi::xml_node& n : nodes) {
        const auto found = definitions.find(n.attribute("id").value());
        if (found == definitions.end()) {
            continue;
        }
        const Definition& d = found->second;
        const double rot = std::atoi(n.attribute("rot").value());
        const double c = std::fabs(std::cos(rot * M_PI / 180)),
                     s = std::fabs(std::sin(rot * M_PI / 180));
        // Half the upright box round the turned piece, cut to whole pixels; the level stores that
        // box's top left corner. A 160 by 24 wall turned 90 degrees at x 100, y 50 gets hx 12 and
        // hy 80, so its centre is 112, 130.
        const double hx = std::trunc((d.w * c + d.h * s) / 2),
                     hy = std::trunc((d.w * s + d.h * c) / 2);
        const double cx = std::atoi(n.attribute("x").value()) + hx;
        const double cy = std::atoi(n.attribute("y").value()) + hy;
        // Ground tiles may run past the last object without enlarging the picture.
        if (d.layer != -6) {
            maxX = std::max(maxX, cx + hx);
            maxY = std::max(maxY, cy + hy);
        }
        pieces.push_back({&d, cx, cy, rot});
    }
    // Stable, since a plain sort could shuffle the order the pieces have within a layer.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.d->layer < b.d->layer; });

    constexpr int kMargin = 60;
    Canvas canvas(static_cast<int>(maxX) + 2 * kMargin, static_cast<int>(maxY) + 2 * kMargin,
                  {0, 0, 0, 255});
    std::map<std::string, Surface> textures;
    for (const Piece& p : pieces) {
        // One decode per texture file: a null entry means it has not been loaded yet.
        auto& texture = textures.try_emplace(p.d->texture, nullptr, SDL_FreeSurface).first->second;
        if (!texture) {
            const std::string name = content::kLevelTextureDir + p.d->texture;
            const std::string bytes = read(name);
            SDL_Surface* loaded =
                problem.empty()
                    ? IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                  1)
                    : nullptr;
            if (loaded == nullptr) {
                return problem.empty() ? name + ": cannot decode" : problem;
            }
            // Fixes the pixel layout at four bytes, red first, which the blend below relies on.
            texture.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
        const auto* px = static_cast<const std::uint8_t*>(texture->pixels);
        const double c = std::cos(p.rot * M_PI / 180), s = std::sin(p.rot * M_PI / 180);
        // Half the diagonal plus a pixel covers the piece at any angle; 72 by 36 gives about 41.
        const double reach = std::hypot(p.d->w, p.d->h) / 2 + 1;
        for (int y = static_cast<int>(p.cy - reach); y <= p.cy + reach; ++y) {
            for (int x = static_cast<int>(p.cx - reach); x <= p.cx + reach; ++x) {
                // Back from the picture to the texture: undo the clockwise turn.
                const double dx = x + 0.5 - p.cx, dy = y + 0.5 - p.cy;
                // floor, not a bare cast: a cast would pull -0.4 up to 0 and smear an extra column
                // along the edge.
                const int u = static_cast<int>(std::floor(dx * c + dy * s + p.d->w / 2.0));
                const int v = static_cast<int>(std::floor(-dx * s + dy * c + p.d->h / 2.0));
                if (u < 0 || v < 0 || u >= p.d->w || v >= p.d->h) {
                    continue;
                }
                const int tx = p.d->x + u, ty = p.d->y + v;
                if (tx >= texture->w || ty >= texture->h) {
                    continue;
                }
                // Rows are stepped by pitch because SDL may pad them beyond width times four.
                const std::uint8_t* t = px + static_cast<std::ptrdiff_t>(ty) * texture->pitch +
                                        static_cast<std::ptrdiff_t>(tx) * 4;
                canvas.blend(x + kMargin, y + kMargin, {t[0], t[1], t[2], t[3]}, 1.0f);
            }
        }
    }
    return canvas.savePng(png) ? std::string() : "cannot write " + png.string();
}

}  // namespace gen
