#pragma once

#include <string>
#include <vector>

// The collision outline of an object type: vertices joined by "*", each two label=number parts
// joined by ",", the second closed by "}" ("{X=12,Y=34}*{X=40,Y=34}*{X=40,Y=60}"). The one
// reader of that text, for the game's catalogue, its level objects and the content validator.
struct OutlinePoint {
    double x = 0;
    double y = 0;
};

struct OutlineReading {
    std::vector<OutlinePoint> points;
    // Why the text is not an outline (a vertex without its two parts, a part without "=", a
    // second part without its "}"), or empty when it is one.
    std::string fault;
    // Coordinates whose text is not a plain number: read as C's strtod reads them, so an empty
    // or wordy one counts as 0. The game accepts them; the validator reports them.
    int lenientCoordinates = 0;
};

// White space after a vertex's "}" is allowed. An empty text is an outline without vertices.
[[nodiscard]] OutlineReading ReadOutline(const std::string& text);
