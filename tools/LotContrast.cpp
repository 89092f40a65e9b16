#include "AssetList.h"
#include "CheckSteps.h"
#include "PackFile.h"
#include "XmlFile.h"
#include "engine/AssetProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace content {

namespace {

// Where a player's eye finds the lot on the ground: these outer pixels of its picture.
constexpr int kEdgePixels = 3;

double linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of an sRGB colour: 0 black, 1 white.
double luminance(double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A rectangle of a level texture, decoded as the game decodes it.
struct Patch {
    const engine::PixelPicture* picture = nullptr;
    int x = 0, y = 0, width = 0, height = 0;

    const std::uint8_t* at(int px, int py) const {
        const auto offset = (static_cast<std::size_t>(y + py) * picture->width + x + px) * 4;
        return picture->rgba.data() + offset;
    }
};

class Pictures {
public:
    explicit Pictures(std::filesystem::path root) : root_(std::move(root)) {}

    // The type's rectangle of its texture; nothing when the texture cannot be decoded or does
    // not hold it (the catalogue check says why).
    std::optional<Patch> patch(const DefinitionRoles& roles) {
        auto [at, fresh] = decoded_.try_emplace(roles.texture);
        if (fresh) {
            const PackFile file = readPackFile(root_, kLevelTextureDir + roles.texture);
            if (file.bytes) {
                at->second = engine::decodedPixels(*file.bytes, true);
            }
        }
        const Patch patch{at->second ? &*at->second : nullptr, roles.textureX, roles.textureY,
                          static_cast<int>(roles.width), static_cast<int>(roles.height)};
        if (patch.picture == nullptr || patch.x < 0 || patch.y < 0 || patch.width <= 0 ||
            patch.height <= 0 || patch.x + patch.width > patch.picture->width ||
            patch.y + patch.height > patch.picture->height) {
            return std::nullopt;
        }
        return patch;
    }

private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<engine::PixelPicture>> decoded_;
};

double meanLuminance(const Patch& ground) {
    double sum = 0;
    for (int y = 0; y < ground.height; ++y) {
        for (int x = 0; x < ground.width; ++x) {
            const std::uint8_t* p = ground.at(x, y);
            sum += luminance(p[0], p[1], p[2]);
        }
    }
    return sum / (static_cast<double>(ground.width) * ground.height);
}

// The lot's edge drawn over the ground as the game blends it, the ground's tile repeating
// under it, against the ground's own mean.
double edgeContrast(const Patch& lot, const Patch& ground) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < lot.height; ++y) {
        for (int x = 0; x < lot.width; ++x) {
            if (std::min({x, y, lot.width - 1 - x, lot.height - 1 - y}) >= kEdgePixels) {
                continue;
            }
            const std::uint8_t* p = lot.at(x, y);
            const std::uint8_t* g = ground.at(x % ground.width, y % ground.height);
            const double a = p[3] / 255.0;
            sum += luminance(p[0] * a + g[0] * (1 - a), p[1] * a + g[1] * (1 - a),
                             p[2] * a + g[2] * (1 - a));
            ++count;
        }
    }
    return contrast(sum / count, meanLuminance(ground));
}

// A ratio as the report shows it: "1.42" measured, "3" the least.
std::string figure(double ratio, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, ratio);
    return text;
}

}  // namespace

void checkLotContrast(const std::filesystem::path& contentFolder, const CatalogueIds& ids,
                      std::vector<Problem>& problems) {
    Pictures pictures(contentFolder / kResourceDir);
    std::map<std::pair<std::string, std::string>, bool> measured;  // once a lot on a ground
    for (int n = 1; n <= kLevelCount; ++n) {
        const XmlFile file(contentFolder / kResourceDir, levelFile(n));
        if (!file.loaded() || !file.parseResult()) {
            continue;  // reported by the level check
        }
        std::optional<Footprint> lot;
        std::vector<Footprint> grounds;
        for (pugi::xml_node node : file.document().child("level").children("object")) {
            const auto known = ids.find(node.attribute("id").value());
            if (known == ids.end()) {
                continue;
            }
            if (known->second.isParkingLot && !lot) {
                lot = footprintOf(node, known->second, 0);
            } else if (known->second.isBackground) {
                grounds.push_back(footprintOf(node, known->second, 0));
            }
        }
        if (!lot) {
            continue;
        }
        // The ground drawn last under the lot's centre is the one seen around it.
        const double cx = (lot->left + lot->right) / 2, cy = (lot->top + lot->bottom) / 2;
        const auto under = std::find_if(grounds.rbegin(), grounds.rend(), [&](const Footprint& g) {
            return g.left <= cx && cx < g.right && g.top <= cy && cy < g.bottom;
        });
        if (under == grounds.rend() || !measured.try_emplace({lot->id, under->id}, true).second) {
            continue;
        }
        const DefinitionRoles& lotType = ids.at(lot->id);
        const std::optional<Patch> lotPatch = pictures.patch(lotType);
        const std::optional<Patch> groundPatch = pictures.patch(ids.at(under->id));
        if (!lotPatch || !groundPatch) {
            continue;  // reported by the catalogue check
        }
        const double ratio = edgeContrast(*lotPatch, *groundPatch);
        if (ratio < kLeastLotContrast) {
            problems.push_back(
                {std::string(kResourceDir) + "/" + kLevelTextureDir + lotType.texture, 0,
                 "the lot \"" + lot->id + "\" stands out from the ground \"" + under->id +
                     "\" under it in " + levelFile(n) + " by a contrast of only " +
                     figure(ratio, 2) + ":1 at its edge; at least " + figure(kLeastLotContrast, 0) +
                     ":1 is needed to find it"});
        }
    }
}

}  // namespace content
