/*
 * Checks the catalogue of object definitions and gathers the roles of each id for the caller.
 * checkCatalogue walks the definitions once, and checkDefinition tests the attributes, outline and
 * texture rectangle of each. Faults are appended to one shared list of problems, and the check
 * goes on after them, so a single run shows as many as it can. Cars and lots are set aside during
 * the walk and compared after it, because a lot may stand before the car in the file. A texture
 * map lives as long as the walk, so an image used by many definitions is decoded once.
 */
#include "AssetList.h"
#include "CheckSteps.h"
#include "PackFile.h"
#include "PngSize.h"
#include "TextNumbers.h"
#include "XmlFile.h"
#include "services/CatalogueRanges.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

namespace content {

namespace {

// Used in reports only, with the resource folder in front. The file itself is opened by
// kCatalogueFile under a root that already ends in that folder.
const std::string kCatalogueName = std::string(kResourceDir) + "/" + kCatalogueFile;

// One definition with what is needed to report on it. It refers to the file and the problem list
// without owning them, so it must not outlive the checkCatalogue call that made it.
struct DefinitionCheck {
    const XmlFile& file;
    pugi::xml_node node;
    std::string id;
    std::vector<Problem>& problems;

    void report(const std::string& reason) const {
        const std::string who = id.empty() ? "definition" : "definition \"" + id + "\"";
        problems.push_back({kCatalogueName, file.lineOf(node), who + ": " + reason});
    }

    // pugixml gives an empty text for an attribute that is not there, so absent and empty look
    // alike here. Where the difference matters, the attribute itself is tested.
    std::string value(const char* name) const { return node.attribute(name).value(); }

    // An integer attribute inside its range (catalogue::kTypeIntegers); a missing one is
    // reported when required.
    std::optional<int> integer(const char* name, bool required) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            if (required) {
                report(std::string("missing ") + name);
            }
            return std::nullopt;
        }
        const std::string text = attribute.value();
        if (!isInteger(text)) {
            report(std::string(name) + " is not an integer: \"" + text + "\"");
            return std::nullopt;
        }
        // The range is tested before atoi runs, because atoi has no defined result for a number
        // too large for an int.
        for (const catalogue::Range& range : catalogue::kTypeIntegers) {
            if (range.name == name && !catalogue::InRange(range, catalogue::LeadingNumber(text))) {
                report(catalogue::OutOfRangeText(range, text));
                return std::nullopt;
            }
        }
        return std::atoi(text.c_str());
    }
};

// A type the car must not drive through: everything but the car, the lot and the surfaces.
bool isObstacle(const DefinitionCheck& d) {
    // Only an exact "Yes" counts. A definition with none of these three attributes is therefore an
    // obstacle, and so must have an outline.
    return d.value("IsUserCar") != "Yes" && d.value("IsParkinglot") != "Yes" &&
           d.value("IsCollidable") != "Yes";
}

void checkOutline(const DefinitionCheck& d) {
    const std::string text = d.value("polygonPoints");
    // A surface may go without an outline, but one that it does give is checked like the others.
    const bool needed = !text.empty() || isObstacle(d) || d.value("IsUserCar") == "Yes" ||
                        d.value("IsParkinglot") == "Yes";
    if (!needed) {
        return;
    }
    if (text.empty()) {
        d.report("missing polygonPoints (the car, the lot and obstacles need an outline)");
        return;
    }
    const OutlineReading outline = ReadOutline(text);
    const catalogue::Range& range = catalogue::kOutlineCoordinate;
    // At most one fault is reported for an outline, the first that applies. The order matters:
    // counting corners or testing their range says little until the text has been read cleanly.
    if (!outline.fault.empty()) {
        d.report("malformed polygonPoints (" + outline.fault + "): \"" + text + "\"");
    } else if (outline.lenientCoordinates > 0) {
        d.report(
            "a coordinate in polygonPoints is not a number (the game reads it as 0 or as "
            "its leading digits): \"" +
            text + "\"");
    } else if (outline.points.size() < 3) {
        d.report("polygonPoints has fewer than 3 vertices");
    } else if (std::any_of(
                   outline.points.begin(), outline.points.end(), [&](const OutlinePoint& p) {
                       return !catalogue::InRange(range, p.x) || !catalogue::InRange(range, p.y);
                   })) {
        d.report("a vertex in polygonPoints is outside " +
                 std::to_string(static_cast<int>(range.lowest)) + " to " +
                 std::to_string(static_cast<int>(range.highest)));
    }
}

// What the validator found of one texture, read the game's way and decoded whole.
struct CheckedTexture {
    // True only when the file is not there at all. A file that cannot be read or decoded leaves
    // this false and has no size, with the reason in `problem`.
    bool missing = false;
    std::optional<ImageSize> size;
    std::string problem;
};

// Textures are shared by many definitions: each is read and decoded once a check.
using CheckedTextures = std::map<std::string, CheckedTexture>;

const CheckedTexture& checkTexture(const std::filesystem::path& root, const std::string& name,
                                   CheckedTextures& checked) {
    // An entry that was already there is returned as it is, failures included. References into a
    // std::map stay valid as it grows, so the result can be held while other textures are added.
    // The key is the name alone, so one map must serve one root only.
    auto [at, fresh] = checked.try_emplace(name);
    if (fresh) {
        const PackFile file = readPackFile(root, name);
        CheckedTexture& texture = at->second;
        texture.problem = file.problem;
        // Compared word for word with the text readPackFile gives. If that text changes, damaged
        // car images that are merely absent will be reported.
        texture.missing = !file.bytes && file.problem == "missing file";
        texture.size = file.bytes ? decodedPngSize(*file.bytes, texture.problem) : std::nullopt;
    }
    return at->second;
}

// The image named `name` under the resource directory, read the game's way, must hold the
// rectangle; `missingIsFine` for an image the game goes without.
void checkImageHoldsRect(const DefinitionCheck& d, const CheckedTexture& texture,
                         const std::string& shownName, bool missingIsFine, int x, int y, int width,
                         int height) {
    // Only true absence is excused. An optional image that is there but cannot be decoded is still
    // reported.
    if (texture.missing && missingIsFine) {
        return;
    }
    const std::optional<ImageSize>& size = texture.size;
    if (!size) {
        d.report("texture \"" + shownName + "\" is missing or not a PNG image: " + texture.problem);
    } else if (x < 0 || y < 0 || static_cast<long long>(x) + width > size->width ||
               static_cast<long long>(y) + height > size->height) {
        d.report("rectangle lies outside the texture \"" + shownName + "\" (" +
                 std::to_string(size->width) + " x " + std::to_string(size->height) + ")");
    }
}

void checkDefinition(const DefinitionCheck& d, const std::filesystem::path& root,
                     CheckedTextures& textures) {
    const std::string texture = d.value("texture");
    // These faults do not end the check, so a definition without an id still has its numbers and
    // outline tested.
    if (d.id.empty()) {
        d.report("missing id");
    }
    if (texture.empty()) {
        d.report("missing texture");
    }
    const auto x = d.integer("x", true);
    const auto y = d.integer("y", true);
    const auto width = d.integer("width", true);
    const auto height = d.integer("height", true);
    // The game reads the frame count of animated types only.
    if (d.value("isAnimated") == "Y") {
        // The value is not needed, as the call is made for its reports. The flag tested above is
        // spelled "Y", unlike the "Yes" of the role attributes.
        d.integer("maxFrames", true);
    } else if (!isInteger(d.value("maxFrames")) && d.node.attribute("maxFrames")) {
        // For a type that is not animated only the form is checked, not the range. The attribute
        // is tested too, because an absent one reads as "", which is not an integer either.
        d.report("maxFrames is not an integer: \"" + d.value("maxFrames") + "\"");
    }
    d.integer("startFrame", false);
    d.integer("colCount", true);
    const pugi::xml_attribute aniSpeed = d.node.attribute("aniSpeed");
    // Leaving aniSpeed out is fine, but an empty one is reported, since "" is not a decimal.
    if (aniSpeed && !isDecimal(aniSpeed.value())) {
        d.report(std::string("aniSpeed is not a number: \"") + aniSpeed.value() + "\"");
    } else if (aniSpeed && !catalogue::InRange(catalogue::kAnimationSpeed,
                                               catalogue::LeadingNumber(aniSpeed.value()))) {
        d.report(catalogue::OutOfRangeText(catalogue::kAnimationSpeed, aniSpeed.value()));
    }
    checkOutline(d);
    // The rectangle test needs the texture's name and all four numbers. Whichever is lacking has
    // been reported above, so nothing is lost by leaving here.
    if (texture.empty() || !x || !y || !width || !height) {
        return;
    }
    // The game asks for the texture under this name.
    checkImageHoldsRect(d, checkTexture(root, kLevelTextureDir + texture, textures), texture, false,
                        *x, *y, *width, *height);
    if (d.value("IsUserCar") == "Yes") {
        // After a crash the car shows a damaged image through the same rectangle.
        for (int n = 1; n <= 3; ++n) {
            // These go through the same map as the other textures, so several cars share one
            // decoding of each image. They may be absent here, yet requiredFiles() still lists
            // them.
            const std::string damaged =
                "carTexture/damaged/Model1_Green_" + std::to_string(n) + ".png";
            checkImageHoldsRect(d, checkTexture(root, damaged, textures), damaged, true, *x, *y,
                                *width, *height);
        }
    }
}

// Width and height of an outline's bounding box, nothing for a malformed one.
std::optional<std::pair<double, double>> outlineExtent(const std::string& text) {
    const OutlineReading reading = ReadOutline(text);
    const std::vector<OutlinePoint>& outline = reading.points;
    // Coordinates that were read leniently do not count as malformed here. checkOutline has
    // reported them, and the box is measured from the values the reader gave.
    if (!reading.fault.empty() || outline.size() < 3) {
        return std::nullopt;
    }
    // The box starts at the first corner and not at zero, so an outline away from the origin gets
    // its true size. The corners (4,5), (76,5) and (76.5,35) give 72.5 by 30.
    double left = outline[0].x, right = left, top = outline[0].y, bottom = top;
    for (const OutlinePoint& p : outline) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return std::make_pair(right - left, bottom - top);
}

// A lot that the car's outline cannot fit in, however it is turned, makes a level unwinnable.
void checkLotsHoldTheCar(const XmlFile& file, const std::vector<pugi::xml_node>& cars,
                         const std::vector<pugi::xml_node>& lots, std::vector<Problem>& problems) {
    for (const pugi::xml_node& car : cars) {
        const auto c = outlineExtent(car.attribute("polygonPoints").value());
        for (const pugi::xml_node& lot : lots) {
            const auto l = outlineExtent(lot.attribute("polygonPoints").value());
            // checkOutline has already reported an outline that has no extent, so the pair is
            // skipped without a second report.
            if (!c || !l) {
                continue;
            }
            // Bounding boxes are compared upright and turned by a quarter. A car of 72.5 by 30
            // fails upright in a lot of 40 by 80, but turned it fits, as 30 is below 40 and 72.5
            // below 80. The comparison is strict, so a lot exactly as large as the car does not
            // hold it.
            const bool fits = (c->first < l->first && c->second < l->second) ||
                              (c->second < l->first && c->first < l->second);
            if (!fits) {
                problems.push_back({kCatalogueName, file.lineOf(lot),
                                    std::string("definition \"") + lot.attribute("id").value() +
                                        "\": the car \"" + car.attribute("id").value() +
                                        "\" does not fit inside this lot's outline"});
            }
        }
    }
}

}  // namespace

// Returns the roles by id and adds to `problems`, leaving what is already in it. A file that was
// not loaded, or that has no container, gives an empty map.
CatalogueIds checkCatalogue(const std::filesystem::path& contentFolder,
                            std::vector<Problem>& problems) {
    CatalogueIds ids;
    const std::filesystem::path root = contentFolder / kResourceDir;
    const XmlFile file(root, kCatalogueFile);
    if (!file.loaded()) {
        return ids;  // reported as a missing file
    }
    // A parse error does not end the check, because pugixml keeps the part of the tree it had
    // built. The definitions before the error can still be tested.
    if (!file.parseResult()) {
        problems.push_back({kCatalogueName, file.lineAt(file.parseResult().offset),
                            std::string("XML error: ") + file.parseResult().description()});
    }
    const pugi::xml_node container = file.document().child("objDfn");
    if (!container) {
        problems.push_back({kCatalogueName, 0, "no \"objDfn\" element"});
        return ids;
    }
    std::vector<pugi::xml_node> cars, lots;
    CheckedTextures textures;
    for (pugi::xml_node node : container.children()) {
        // Comments and stray text between definitions are skipped. The element's name is not
        // looked at, so each child element is taken as a definition.
        if (node.type() != pugi::node_element) {
            continue;
        }
        const DefinitionCheck d{file, node, node.attribute("id").value(), problems};
        checkDefinition(d, root, textures);
        if (d.value("IsUserCar") == "Yes") {
            cars.push_back(node);
        }
        if (d.value("IsParkinglot") == "Yes") {
            lots.push_back(node);
        }
        // The first definition with an id sets its roles; a later one with the same id is still
        // checked but not recorded. An entry needs an id and a texture, yet is made even if other
        // faults were reported. contains() is asked first because ids[d.id] would itself insert.
        if (!d.id.empty() && !d.value("texture").empty() && !ids.contains(d.id)) {
            DefinitionRoles& roles = ids[d.id];
            roles.isUserCar = d.value("IsUserCar") == "Yes";
            roles.isParkingLot = d.value("IsParkinglot") == "Yes";
            // True for an obstacle that is not square: 64 by 128 gives true, 64 by 64 false. The
            // two attributes are compared as text.
            roles.mustNotBeTurned = isObstacle(d) && d.value("width") != d.value("height");
            roles.isOverlay = d.value("IsOverlay") == "Yes";
            // An arrow has no attribute of its own. It is told by being a surface whose id starts
            // with "arrow", so renaming such a definition changes its role.
            roles.isArrow = d.value("IsCollidable") == "Yes" && d.id.starts_with("arrow");
            roles.isBackground = d.value("Isbackground") == "Yes";
            roles.texture = d.value("texture");
            // A missing x or y becomes 0 here, after checkDefinition has reported it.
            roles.textureX = std::atoi(d.value("x").c_str());
            roles.textureY = std::atoi(d.value("y").c_str());
            roles.width = catalogue::LeadingNumber(d.value("width"));
            roles.height = catalogue::LeadingNumber(d.value("height"));
        }
    }
    checkLotsHoldTheCar(file, cars, lots, problems);
    return ids;
}

}  // namespace content
