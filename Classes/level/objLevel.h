#pragma once

#include <string>
#include <vector>

// One placed object of a level file: its type id and placement, kept as the text written.
class objLevel {
public:
    // "id", "x", "y", "rot" in that order, parallel to attributeValues.
    std::vector<std::string> attributeNames;
    std::vector<std::string> attributeValues;

    std::string id;
    std::string x;
    std::string y;
    std::string rot;
};
