/*
 * Turns the XML object catalogue into two static lists and answers lookups by id. SetObjDefn
 * copies each entry's attributes as text, has rejectionOf judge the filled definition, then
 * appends its id and the definition together, so equal indexes belong to the same object. The
 * lookups scan the ids from the front and give an empty definition when none matches, which is
 * also what they give before SetObjDefn has run. InitializeGame runs this load after the sound
 * set-up.
 */
#include <array>
#include <cstdlib>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "services/CatalogueRanges.h"
#include "services/Outline.h"
#include "services/clsMain.h"

// Parallel lists: the id at index i names the definition at index i, so both must be cleared and
// extended together.
std::vector<objDefn> clsMain::objectDefns;
std::vector<std::string> clsMain::objectDefnsIdList;

namespace {

// Pairs an XML attribute name with the field that receives it, so one loop can fill both the named
// fields and the name and value lists.
struct Attribute {
    const char* name;
    std::string objDefn::*member;
};

// Reading order of the attributes, which is also the order of attributeNames.
const std::array<Attribute, 25> kAttributes = {{
    {"id", &objDefn::id},
    {"texture", &objDefn::texture},
    {"x", &objDefn::x},
    {"y", &objDefn::y},
    {"width", &objDefn::width},
    {"height", &objDefn::height},
    {"isMovingObj", &objDefn::isMovingObj},
    {"vel", &objDefn::vel},
    {"soundFile", &objDefn::soundFile},
    {"isSoundIsLooping", &objDefn::isSoundIsLooping},
    {"isMovementIsRepeating", &objDefn::isMovementIsRepeating},
    {"isAnimated", &objDefn::isAnimated},
    {"maxFrames", &objDefn::maxFrames},
    {"startFrame", &objDefn::startFrame},
    {"colCount", &objDefn::colCount},
    {"aniSpeed", &objDefn::aniSpeed},
    {"polygonPoints", &objDefn::polygonPoints},
    {"IsCollidable", &objDefn::IsCollidable},
    {"IsOverlay", &objDefn::IsOverlay},
    {"IsParkinglot", &objDefn::IsParkinglot},
    {"IsUserCar", &objDefn::IsUserCar},
    {"Isbackground", &objDefn::Isbackground},
    {"DamagePercentage", &objDefn::DamagePercentage},
    {"bgOrder", &objDefn::bgOrder},
    {"key", &objDefn::key},
}};

// The reference points into the definition, or at a shared empty string for an unknown name, so it
// must not outlive the definition.
const std::string& valueOf(const objDefn& definition, std::string_view name) {
    static const std::string kNothing;
    for (std::size_t i = 0; i < definition.attributeNames.size(); ++i) {
        if (definition.attributeNames[i] == name) {
            return definition.attributeValues[i];
        }
    }
    return kNothing;
}

// A written number outside its range (catalogue::kTypeIntegers and the rest); an unwritten one
// reads as 0 and is not checked here.
std::optional<std::string> outOfRange(const objDefn& definition) {
    const auto check = [](const catalogue::Range& range,
                          const std::string& text) -> std::optional<std::string> {
        if (!text.empty() && !catalogue::InRange(range, catalogue::LeadingNumber(text))) {
            return catalogue::OutOfRangeText(range, text);
        }
        return std::nullopt;
    };
    for (const catalogue::Range& range : catalogue::kTypeIntegers) {
        // A still object is not held to the maxFrames range; just the exact text "Y" counts as
        // animated.
        if (range.name == "maxFrames" && definition.isAnimated != "Y") {
            continue;
        }
        if (auto reason = check(range, valueOf(definition, range.name))) {
            return reason;
        }
    }
    if (auto reason = check(catalogue::kAnimationSpeed, definition.aniSpeed)) {
        return reason;
    }
    // rejectionOf has already turned away an outline with a fault, so these are the points of one
    // that was read cleanly.
    for (const OutlinePoint& vertex : ReadOutline(definition.polygonPoints).points) {
        if (!catalogue::InRange(catalogue::kOutlineCoordinate, vertex.x) ||
            !catalogue::InRange(catalogue::kOutlineCoordinate, vertex.y)) {
            return "a vertex in polygonPoints is outside " +
                   std::to_string(static_cast<int>(catalogue::kOutlineCoordinate.lowest)) + " to " +
                   std::to_string(static_cast<int>(catalogue::kOutlineCoordinate.highest));
        }
    }
    return std::nullopt;
}

// Why a definition cannot be drawn or collided safely, or nothing when it can.
std::optional<std::string> rejectionOf(const objDefn& definition) {
    // atoi gives 0 for empty or non-numeric text, so a definition without colCount is rejected
    // too, while "4x" passes this test as 4.
    if (std::atoi(definition.colCount.c_str()) < 1) {
        return "colCount below 1";
    }
    if (definition.isAnimated == "Y" && std::atoi(definition.maxFrames.c_str()) < 1) {
        return "animated with maxFrames below 1";
    }
    // Comes before outOfRange, which reads the outline again and looks at its points without
    // asking about a fault.
    if (const std::string fault = ReadOutline(definition.polygonPoints).fault; !fault.empty()) {
        return "polygonPoints holds " + fault;
    }
    return outOfRange(definition);
}

}  // namespace

void clsMain::SetObjDefn() {
    const engine::FileUtils& files = engine::FileUtils::instance();
    const char* const name = "ObjectXMLFiles/ObjDefinitions.xml";
    pugi::xml_document document;
    // Without the file the catalogue stays empty; a damaged file still yields what was parsed
    // before the fault, and that is used.
    if (files.exists(name)) {
        // A failed read leaves the document empty; the loop below then finds no children and the
        // catalogue ends up empty.
        if (const std::optional<std::string> data = files.readAll(name)) {
            document.load_buffer(data->data(), data->size());
        }
    }
    // Read anew each time, so a second reading (a splash built again) never lists an id twice.
    objectDefnsIdList.clear();
    objectDefns.clear();
    for (pugi::xml_node child : document.child("objDfn").children()) {
        const std::string id = child.attribute("id").value();
        // Entries lacking an id or a texture are skipped without a log line, unlike those that
        // rejectionOf turns down.
        if (id.empty() || std::string(child.attribute("texture").value()).empty()) {
            continue;
        }
        objDefn definition;
        for (const Attribute& attribute : kAttributes) {
            std::string value = child.attribute(attribute.name).value();
            // The value is copied into the list before it is moved into the named field; the other
            // order would store an emptied string in the list.
            definition.attributeNames.emplace_back(attribute.name);
            definition.attributeValues.push_back(value);
            definition.*attribute.member = std::move(value);
        }
        // Needs the filled definition, since the checks read the named fields as well as the
        // attribute lists.
        if (const std::optional<std::string> reason = rejectionOf(definition)) {
            engine::log(engine::LogLevel::Warning, "CATALOGUE",
                        "definition '" + id + "' left out: " + *reason);
            continue;
        }
        // Reached by accepted definitions alone, which keeps the two lists in step. An id written
        // twice in the file is stored twice, and lookups return the first.
        objectDefnsIdList.push_back(id);
        objectDefns.push_back(std::move(definition));
    }
}

// Gives a reference without copying. It holds until the next SetObjDefn, which clears the list, so
// don't keep it across a reload.
const objDefn& clsMain::ObjDefnFor(const std::string& id) {
    static const objDefn unknown;
    for (std::size_t i = 0; i < objectDefnsIdList.size(); ++i) {
        if (objectDefnsIdList[i] == id) {
            return objectDefns[i];
        }
    }
    return unknown;
}

// Returns a copy, which stays valid after the catalogue is read again.
objDefn clsMain::GetObjDefn(const std::string& id) {
    for (std::size_t i = 0; i < objectDefnsIdList.size(); ++i) {
        if (objectDefnsIdList[i] == id) {
            return objectDefns[i];
        }
    }
    return objDefn();
}

// Finds the name's index in attributeNames and returns the value at that index. An unknown name
// and an attribute left out of the file both give "".
std::string clsMain::GetObjDefnProperty(objDefn definition, const std::string& name) {
    for (std::size_t i = 0; i < definition.attributeNames.size(); ++i) {
        if (definition.attributeNames[i] == name) {
            return definition.attributeValues[i];
        }
    }
    return "";
}

// The switches are read from the store first because SetBGMusic decides by the music switch
// whether to play or stop.
void clsMain::InitializeGame() {
    ReadSoundSwitches();
    SetBGMusic();
    SetObjDefn();
}
