#pragma once

#include <string>
#include <vector>

#include "services/Outline.h"

// The number forms of the content files, read strictly: the game itself reads them leniently
// (text that is not a number counts as 0), so the validator insists on the exact form.
namespace content {

bool isInteger(const std::string& text);  // optional sign and one or more decimal digits
bool isDecimal(const std::string& text);  // a whole C decimal number, nothing after it

// Outlines are read by the game's own reader (services/Outline.h); the generator writes them.
using OutlinePoint = ::OutlinePoint;

std::string formatOutline(const std::vector<OutlinePoint>& points);

}  // namespace content
