/*
 * Checks one level file against the roles of the catalogue, and works out the turned bounding box
 * that the lot contrast step uses too. checkLevel makes a single pass over the placed objects,
 * reporting bad ids and attributes as it goes while it counts cars and lots and collects the boxes
 * of overlays and arrows. The boxes are compared and the counts judged after that pass. An
 * unreadable file, a missing level element or too many objects ends the check early.
 */
#include "AssetList.h"
#include "CheckSteps.h"
#include "TextNumbers.h"
#include "XmlFile.h"
#include "services/CatalogueRanges.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace content {

namespace {

// The placement range for the attribute `name`.
const catalogue::Range& placementRange(std::string_view name) {
    // A name the table does not hold gets the first range instead of an error, so callers must
    // pass names from the table.
    for (const catalogue::Range& range : catalogue::kPlacementIntegers) {
        if (range.name == name) {
            return range;
        }
    }
    return catalogue::kPlacementIntegers[0];
}

// Judges only the number the text begins with, so callers test isInteger first.
bool inPlacementRange(std::string_view name, const std::string& text) {
    return catalogue::InRange(placementRange(name), catalogue::LeadingNumber(text));
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 100 is
// clear of one starting at x = 100.
bool overlaps(const Footprint& a, const Footprint& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

Footprint footprintOf(const pugi::xml_node& node, const DefinitionRoles& roles, int line) {
    const double turn =
        catalogue::LeadingNumber(node.attribute("rot").value()) * std::numbers::pi / 180.0;
    // Without the absolute values a turn of 180 degrees, whose cosine is -1, would put the right
    // edge left of the left one.
    const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    const double x = catalogue::LeadingNumber(node.attribute("x").value());
    const double y = catalogue::LeadingNumber(node.attribute("y").value());
    // x and y already give the corner of the turned box, so the angle affects only right and
    // bottom. A 40 x 80 type at (100, 50) turned by 90 degrees spans 80 x 40 and ends at (180,
    // 90).
    return {
        node.attribute("id").value(),          line, x, y, x + roles.width * c + roles.height * s,
        y + roles.width * s + roles.height * c};
}

void checkLevel(const std::filesystem::path& contentFolder, int levelNumber,
                const CatalogueIds& ids, std::vector<Problem>& problems) {
    const std::string name = std::string(kResourceDir) + "/" + levelFile(levelNumber);
    const XmlFile file(contentFolder / kResourceDir, levelFile(levelNumber));
    if (!file.loaded()) {
        return;  // reported as a missing file
    }
    // No return here: pugixml keeps the nodes it parsed before the error, so the readable part is
    // still checked and may add problems of its own.
    if (!file.parseResult()) {
        problems.push_back({name, file.lineAt(file.parseResult().offset),
                            std::string("XML error: ") + file.parseResult().description()});
    }
    const pugi::xml_node container = file.document().child("level");
    if (!container) {
        problems.push_back({name, 0, "no \"level\" element"});
        return;
    }
    int cars = 0;
    int lots = 0;
    int placed = 0;
    // Compared only after the pass, because an overlay and the arrow it hides may come in either
    // order in the file.
    std::vector<Footprint> overlays, arrows;
    for (pugi::xml_node node : container.children()) {
        // Stray text between the elements is a node too, but not a placed object.
        if (node.type() != pugi::node_element) {
            continue;
        }
        const int line = file.lineOf(node);
        const std::string id = node.attribute("id").value();
        if (id.empty()) {
            problems.push_back({name, line, "placed object without id"});
            continue;
        }
        // The game refuses the whole level: nothing after the cap is worth a line.
        if (++placed > catalogue::kMaxLevelObjects) {
            problems.push_back({name, line,
                                "more than " + std::to_string(catalogue::kMaxLevelObjects) +
                                    " placed objects, which the game refuses to load"});
            // Leaving now also skips the overlay test and the counts of cars and lots, which would
            // be judged on only part of the objects.
            return;
        }
        const auto known = ids.find(id);
        // An unknown id adds to neither count, so a misspelt car id is reported here and again as
        // a level with no car. Its x, y and rot are still checked below.
        if (known == ids.end()) {
            problems.push_back({name, line, "unknown object id \"" + id + "\""});
        } else {
            cars += known->second.isUserCar ? 1 : 0;
            lots += known->second.isParkingLot ? 1 : 0;
            if (known->second.isOverlay) {
                overlays.push_back(footprintOf(node, known->second, line));
            } else if (known->second.isArrow) {
                arrows.push_back(footprintOf(node, known->second, line));
            }
        }
        const std::string rot = node.attribute("rot").value();
        // Half turns leave the shape's box as it was: 180 and -180 give remainder 0 and pass,
        // while 90 and -90 do not. A rot that is malformed or out of range is left to the
        // attribute loop, which reports it once.
        if (known != ids.end() && known->second.mustNotBeTurned && isInteger(rot) &&
            inPlacementRange("rot", rot) && std::atoi(rot.c_str()) % 180 != 0) {
            problems.push_back({name, line,
                                "obstacle \"" + id + "\" is turned by " + rot +
                                    " degrees: the game tests crashes by its unturned size, so "
                                    "the car could drive through it; use an upright type"});
        }
        for (const char* attribute : {"x", "y", "rot"}) {
            const pugi::xml_attribute value = node.attribute(attribute);
            // The letter test lets rot alone be absent. The branches exclude each other, so an
            // attribute yields one problem at most, and the range is tested only on a proper
            // integer.
            if (!value && attribute[0] != 'r') {
                problems.push_back({name, line, "\"" + id + "\" has no " + attribute});
            } else if (value && !isInteger(value.value())) {
                problems.push_back({name, line,
                                    "\"" + id + "\": " + attribute + " is not an integer: \"" +
                                        value.value() + "\""});
            } else if (value && !inPlacementRange(attribute, value.value())) {
                problems.push_back(
                    {name, line,
                     "\"" + id + "\": " +
                         catalogue::OutOfRangeText(placementRange(attribute), value.value())});
            }
        }
    }
    // Each overlapping pair is a problem of its own, so an overlay across two arrows is reported
    // twice, both times at the overlay's line.
    for (const Footprint& overlay : overlays) {
        for (const Footprint& arrow : arrows) {
            if (overlaps(overlay, arrow)) {
                problems.push_back({name, overlay.line,
                                    "overlay \"" + overlay.id + "\" covers the direction arrow \"" +
                                        arrow.id + "\" of line " + std::to_string(arrow.line) +
                                        ": the player could not see which way to drive"});
            }
        }
    }
    if (cars != 1) {
        problems.push_back(
            {name, 0, "needs exactly one player's car, has " + std::to_string(cars)});
    }
    if (lots != 1) {
        problems.push_back({name, 0, "needs exactly one parking lot, has " + std::to_string(lots)});
    }
}

}  // namespace content
