#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

// The collision outline written as vertices "{X=12,Y=34}" joined by "*". A vertex without
// both parts, a part without "=", or a y part without its closing "}" is left out.
std::vector<engine::Vec2> ParseOutline(const std::string& polygonPoints);
