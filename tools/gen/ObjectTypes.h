#pragma once

#include "Images.h"
#include "TextNumbers.h"

#include <string>
#include <vector>

namespace gen {

// Added to a lot's id, the same lot drawn with a dark outline, for light grounds.
inline constexpr const char* kOutlinedLot = "_outlined";

enum class Role { Background, Surface, Obstacle, Overlay, Lot, Car };

// One object type of the catalogue: its rectangle in a level texture, outline and role.
struct ObjectType {
    std::string id;
    std::string texture;  // under "levelTexture/"
    int x, y, width, height;
    Role role;
    std::vector<content::OutlinePoint> outline;  // texture pixels, absolute in the image
};

const std::vector<ObjectType>& objectTypes();
const ObjectType& objectType(const std::string& id);

// "ObjectXMLFiles/ObjDefinitions.xml" for the types above.
std::string catalogueXml();

// The level textures the types cut their rectangles from.
std::vector<ImageJob> levelTextures();

}  // namespace gen
