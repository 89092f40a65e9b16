#include "AssetList.h"
#include "CheckSteps.h"
#include "TextNumbers.h"
#include "XmlFile.h"
#include "services/CatalogueRanges.h"

#include <cstdlib>

namespace content {

namespace {

// The placement range for the attribute `name`.
const catalogue::Range& placementRange(std::string_view name) {
    for (const catalogue::Range& range : catalogue::kPlacementIntegers) {
        if (range.name == name) {
            return range;
        }
    }
    return catalogue::kPlacementIntegers[0];
}

bool inPlacementRange(std::string_view name, const std::string& text) {
    return catalogue::InRange(placementRange(name), catalogue::LeadingNumber(text));
}

}  // namespace

void checkLevel(const std::filesystem::path& contentFolder, int levelNumber,
                const CatalogueIds& ids, std::vector<Problem>& problems) {
    const std::string name = std::string(kResourceDir) + "/" + levelFile(levelNumber);
    const XmlFile file(contentFolder / kResourceDir, levelFile(levelNumber));
    if (!file.loaded()) {
        return;  // reported as a missing file
    }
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
    for (pugi::xml_node node : container.children()) {
        if (node.type() != pugi::node_element) {
            continue;
        }
        const int line = file.lineOf(node);
        const std::string id = node.attribute("id").value();
        if (id.empty()) {
            problems.push_back({name, line, "placed object without id"});
            continue;
        }
        const auto known = ids.find(id);
        if (known == ids.end()) {
            problems.push_back({name, line, "unknown object id \"" + id + "\""});
        } else {
            cars += known->second.isUserCar ? 1 : 0;
            lots += known->second.isParkingLot ? 1 : 0;
        }
        const std::string rot = node.attribute("rot").value();
        if (known != ids.end() && known->second.mustNotBeTurned && isInteger(rot) &&
            inPlacementRange("rot", rot) && std::atoi(rot.c_str()) % 180 != 0) {
            problems.push_back({name, line,
                                "obstacle \"" + id + "\" is turned by " + rot +
                                    " degrees: the game tests crashes by its unturned size, so "
                                    "the car could drive through it; use an upright type"});
        }
        for (const char* attribute : {"x", "y", "rot"}) {
            const pugi::xml_attribute value = node.attribute(attribute);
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
    if (cars != 1) {
        problems.push_back(
            {name, 0, "needs exactly one player's car, has " + std::to_string(cars)});
    }
    if (lots != 1) {
        problems.push_back({name, 0, "needs exactly one parking lot, has " + std::to_string(lots)});
    }
}

}  // namespace content
