#pragma once

#include "ContentCheck.h"

#include <filesystem>
#include <map>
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
    double width = 0;  // the type's size in level pixels, as the game reads it
    double height = 0;
};

// What the level check needs to know of the catalogue: the role of every id.
using CatalogueIds = std::map<std::string, DefinitionRoles>;

void checkRequiredFiles(const std::filesystem::path& contentFolder, std::vector<Problem>& problems);

CatalogueIds checkCatalogue(const std::filesystem::path& contentFolder,
                            std::vector<Problem>& problems);

void checkLevel(const std::filesystem::path& contentFolder, int levelNumber,
                const CatalogueIds& ids, std::vector<Problem>& problems);

}  // namespace content
