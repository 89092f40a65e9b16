#pragma once

#include "ContentCheck.h"

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The validator's steps; checkContent runs them in this order.
namespace content {

struct DefinitionRoles {
    bool isUserCar = false;
    bool isParkingLot = false;
    // An obstacle that is not square: the game's near-car test measures obstacles by their
    // unturned size, so a quarter turn makes it miss the car driving into the real shape.
    bool mustNotBeTurned = false;
    // A picture drawn above the car, and a direction arrow on the ground (a drive-over type
    // whose id starts with "arrow"): an overlay must leave every arrow in sight.
    bool isOverlay = false;
    bool isArrow = false;
    bool isBackground = false;
    double width = 0;  // the type's size in level pixels, as the game reads it
    double height = 0;
    std::string texture;  // under the level texture folder, and the rectangle's corner in it
    int textureX = 0;
    int textureY = 0;
};

// What the level check needs to know of the catalogue: the role of every id.
using CatalogueIds = std::map<std::string, DefinitionRoles>;

// Where a placed object lies: its turned bounding box, whose top-left corner the level file
// gives, in level pixels with y down.
struct Footprint {
    std::string id;
    int line = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};
Footprint footprintOf(const pugi::xml_node& node, const DefinitionRoles& roles, int line);

// The least contrast (WCAG's ratio of relative luminances) between a lot's edge and the ground
// under it that lets a player find the lot.
inline constexpr double kLeastLotContrast = 3.0;

void checkRequiredFiles(const std::filesystem::path& contentFolder, std::vector<Problem>& problems);

CatalogueIds checkCatalogue(const std::filesystem::path& contentFolder,
                            std::vector<Problem>& problems);

void checkLevel(const std::filesystem::path& contentFolder, int levelNumber,
                const CatalogueIds& ids, std::vector<Problem>& problems);

// Every level's lot against the ground under its centre: the outer pixels of its picture, drawn
// over that ground, must stand out from it by kLeastLotContrast. A problem names the lot's
// picture, the level and the figure.
void checkLotContrast(const std::filesystem::path& contentFolder, const CatalogueIds& ids,
                      std::vector<Problem>& problems);

}  // namespace content
