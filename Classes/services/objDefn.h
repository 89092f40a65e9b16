#pragma once

#include <string>
#include <vector>

// One object type of the catalogue: every attribute as the text written in the file.
class objDefn {
public:
    // The attribute names in reading order, parallel to attributeValues.
    std::vector<std::string> attributeNames;
    std::vector<std::string> attributeValues;

    std::string id;
    std::string texture;
    std::string x;
    std::string y;
    std::string width;
    std::string height;
    std::string isMovingObj;
    std::string vel;
    std::string soundFile;
    std::string isSoundIsLooping;
    std::string isMovementIsRepeating;
    std::string isAnimated;
    std::string maxFrames;
    std::string startFrame;
    std::string colCount;
    std::string aniSpeed;
    std::string polygonPoints;
    std::string IsCollidable;
    std::string IsOverlay;
    std::string IsParkinglot;
    std::string IsUserCar;
    std::string Isbackground;
    std::string DamagePercentage;
    std::string bgOrder;
    std::string key;
};
