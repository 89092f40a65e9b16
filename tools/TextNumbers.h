#pragma once

#include <optional>
#include <string>
#include <vector>

// The number forms of the content files, read strictly: the game itself reads them leniently
// (text that is not a number counts as 0), so the validator insists on the exact form.
namespace content {

bool isInteger(const std::string& text);  // optional sign and one or more decimal digits
bool isDecimal(const std::string& text);  // a whole C decimal number, nothing after it

struct OutlinePoint {
    double x = 0;
    double y = 0;
};

// Reads a "polygonPoints" value ("{X=1,Y=2}*{X=3,Y=4}*..."); nothing when any vertex is
// not two label=number parts with the second closed by "}".
std::optional<std::vector<OutlinePoint>> parseOutline(const std::string& text);

std::string formatOutline(const std::vector<OutlinePoint>& points);

}  // namespace content
