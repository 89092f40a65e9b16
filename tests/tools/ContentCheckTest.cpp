// Every rule of the content formats, broken once on a copy of the good pack: each breakage
// must come out as its own problem line, naming the file, the line and the reason.
#include "ContentCheck.h"
#include "ScratchPack.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/AssetFiles.h"
#include "engine/FileRules.h"
#include "services/CatalogueRanges.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// Drives content::checkContent over scratch packs that have been damaged on purpose. A BrokenCase
// from kCases edits a ScratchPack and hands back the Expected file, line and part of the reason;
// the one parameterised test then runs the checker and compares. The helpers above the table work
// out the expected line from the same text they edit, so the line follows the pack when its files
// change. The plain tests at the end cover input just inside a limit, problems that come in
// numbers, and the format of a problem line.
const std::string kCatalogue = "ObjectXMLFiles/ObjDefinitions.xml";
// ScratchPack reads and writes by the name inside 480, while problems are named from the content
// folder, hence the two forms. It must stay below kCatalogue, since globals of one file are
// initialised from top to bottom.
const std::string kCataloguePath = "480/" + kCatalogue;

struct Expected {
    std::string file;
    // Counted from 1; 0 stands for a problem with the file as a whole, which formatProblem prints
    // without a line number.
    int line;
    std::string reason;  // a part of the reason
};

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A well-formed obstacle type that the level files do not use, to be broken per case.
const std::string kSpareType =
    R"(<object id="spare" texture="props.png" x="0" y="0" width="24" height="24" )"
    R"(isAnimated="N" maxFrames="1" startFrame="0" colCount="1" aniSpeed="0" )"
    R"(polygonPoints="{X=1,Y=1}*{X=23,Y=1}*{X=23,Y=23}*{X=1,Y=23}" IsCollidable="No"/>)";

// Changes the first match only. A missing `from` fails the test and returns the text unchanged, so
// a case whose pattern no longer fits the pack is reported by its pattern. EXPECT is used because
// ASSERT cannot return from a function that has a result.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Adds the spare type, changed as given, as the catalogue's last definition.
Expected addSpareType(const ScratchPack& pack, const std::string& from, const std::string& to,
                      const std::string& reason) {
    // No level places the spare type, so breaking it does not also set off complaints about the
    // levels, and the case keeps to a single problem.
    std::string text = pack.read(kCatalogue);
    const auto end = text.rfind("</objDfn>");
    const int line = lineCount(text.substr(0, end)) + 1;
    text.insert(end, replaced(kSpareType, from, to) + "\n");
    pack.write(kCatalogue, text);
    return {kCataloguePath, line, reason};
}

// Line of the first place where `part` stands. The part must be in the text; otherwise substr
// takes the whole text and the result is a line past its last newline.
int lineOf(const std::string& text, const std::string& part) {
    return lineCount(text.substr(0, text.find(part))) + 1;
}

// Puts a fixture in level 7's place. The line is given by hand and has to match the fixture file,
// so adding or removing lines there means changing the number in the case too.
Expected useLevelFixture(const ScratchPack& pack, const std::string& fixture, int line,
                         const std::string& reason) {
    std::ifstream in(std::string(VELMORA_FIXTURES_DIR) + "/content/levels/" + fixture);
    std::stringstream text;
    text << in.rdbuf();
    // A mistyped fixture name would read as empty text and then fail as some other problem; this
    // names the fixture instead.
    EXPECT_FALSE(text.str().empty()) << fixture;
    pack.write("levelXMLFiles/level7.xml", text.str());
    return {"480/levelXMLFiles/level7.xml", line, reason};
}

// Level 7 replaced by what `place` puts under its name.
template <typename Place>
Expected replaceLevel7(const ScratchPack& pack, Place place,
                       const char* reason = "not a regular file") {
    // The old file has to go first, because a folder, FIFO or link cannot be created under a name
    // that is taken.
    std::filesystem::remove(pack.file("levelXMLFiles/level7.xml"));
    place(pack.file("levelXMLFiles/level7.xml"));
    return {"480/levelXMLFiles/level7.xml", 0, reason};
}

// Overwriting is allowed so that the image can either replace one of the pack's or arrive under a
// new name.
void copyFixtureImage(const ScratchPack& pack, const std::string& fixture,
                      const std::string& name) {
    std::filesystem::copy_file(std::string(VELMORA_FIXTURES_DIR) + "/images/" + fixture,
                               pack.file(name), std::filesystem::copy_options::overwrite_existing);
}

// Level 7 holding `objects` placed objects: its own, then copies of its first (a ground tile).
Expected levelWithObjects(const ScratchPack& pack, int objects) {
    std::string text = pack.read("levelXMLFiles/level7.xml");
    const auto end = text.rfind("</level>");
    const auto firstStart = text.find("<object");
    // Takes the object through its newline, so that a copy fills exactly one line and the line sum
    // below holds. The first object must be written on a single line.
    const std::string first = text.substr(firstStart, text.find('\n', firstStart) + 1 - firstStart);
    int placed = 0;
    for (auto at = text.find("<object"); at != std::string::npos;
         at = text.find("<object", at + 1)) {
        // Counts the objects the level already has, so the copies only make up the difference.
        ++placed;
    }
    // The line of the closing tag, which is where the first copy lands.
    const int firstLine = lineCount(text.substr(0, end)) + 1;
    std::string more;
    for (int n = placed; n < objects; ++n) {
        more += "  " + first;
    }
    text.insert(end, more);
    pack.write("levelXMLFiles/level7.xml", text);
    return {"480/levelXMLFiles/level7.xml", firstLine + (catalogue::kMaxLevelObjects - placed),
            "more than " + std::to_string(catalogue::kMaxLevelObjects) + " placed objects"};
}

// The name also becomes the scratch pack's name and the test's name, so it must be unique and made
// of letters and digits. The function damages the pack and returns what the checker should say.
struct BrokenCase {
    const char* name;
    std::function<Expected(const ScratchPack&)> breakPack;
};

// A case must break one rule and leave the others satisfied, because the test accepts exactly one
// problem.
const BrokenCase kCases[] = {
    // Catalogue: one definition broken per rule.
    {"DefinitionWithoutId",
     [](const ScratchPack& p) {
         // The trailing space goes with the attribute, so the rest of the tag stays as it was.
         // With no id to quote, the reason starts with a bare "definition".
         return addSpareType(p, R"(id="spare" )", "", "definition: missing id");
     }},
    {"DefinitionWithoutTexture",
     [](const ScratchPack& p) {
         // The attribute is present but empty, which has to count as missing.
         return addSpareType(p, R"(texture="props.png")", R"(texture="")",
                             "definition \"spare\": missing texture");
     }},
    {"NumberThatIsNotANumber",
     [](const ScratchPack& p) {
         // The second character is the letter O. A parser that stops at the first non-digit would
         // read 1 and let it through.
         return addSpareType(p, R"(x="0")", R"(x="1O")", "x is not an integer: \"1O\"");
     }},
    {"MissingRectangleSize",
     [](const ScratchPack& p) { return addSpareType(p, R"(height="24" )", "", "missing height"); }},
    {"DecimalThatIsNotANumber",
     [](const ScratchPack& p) {
         return addSpareType(p, R"(aniSpeed="0")", R"(aniSpeed="fast")",
                             "aniSpeed is not a number");
     }},
    {"ColumnCountBelowOne",
     [](const ScratchPack& p) {
         return addSpareType(p, R"(colCount="1")", R"(colCount="0")",
                             "colCount 0 is outside 1 to 1024");
     }},
    {"AnimationWithoutFrames",
     [](const ScratchPack& p) {
         // Both attributes change together, so the bad frame count belongs to an animated type.
         return addSpareType(p, R"(isAnimated="N" maxFrames="1")",
                             R"(isAnimated="Y" maxFrames="0")", "maxFrames 0 is outside 1 to 1024");
     }},
    // Numbers the game would overflow on or allocate without end for.
    {"AnimatedFrameCountHuge",
     [](const ScratchPack& p) {
         // This number still fits a 32-bit int, so it is the range rule and not the parsing that
         // must turn it down.
         return addSpareType(p, R"(isAnimated="N" maxFrames="1")",
                             R"(isAnimated="Y" maxFrames="2000000000")",
                             "maxFrames 2000000000 is outside 1 to 1024");
     }},
    {"StartFrameHuge",
     [](const ScratchPack& p) {
         // Frames count from 0, so the highest start frame is one below the largest frame count of
         // 1024.
         return addSpareType(p, R"(startFrame="0")", R"(startFrame="2147483647")",
                             "startFrame 2147483647 is outside 0 to 1023");
     }},
    {"WidthHuge",
     [](const ScratchPack& p) {
         return addSpareType(p, R"(width="24")", R"(width="2000000000")",
                             "width 2000000000 is outside 1 to 4096");
     }},
    {"XAtTheEndOfInt",
     [](const ScratchPack& p) {
         // The largest 32-bit int: adding the width of 24 to it would overflow.
         return addSpareType(p, R"(x="0")", R"(x="2147483647")",
                             "x 2147483647 is outside 0 to 4095");
     }},
    {"IntegerBeyondLongLong",
     [](const ScratchPack& p) {
         // Twenty digits are more than a long long holds, yet the reason must still be the range
         // and not "not an integer".
         return addSpareType(p, R"(y="0")", R"(y="99999999999999999999")", "is outside 0 to 4095");
     }},
    {"AnimationSpeedHuge",
     [](const ScratchPack& p) {
         return addSpareType(p, R"(aniSpeed="0")", R"(aniSpeed="1e30")",
                             "aniSpeed 1e30 is outside 0 to 1000");
     }},
    {"OutlineVertexFarOut",
     [](const ScratchPack& p) {
         // The outline is well formed and its number readable; only the distance is wrong, which
         // sets this case apart from the malformed ones below.
         return addSpareType(p, "{X=23,Y=1}", "{X=1000000000000,Y=1}",
                             "a vertex in polygonPoints is outside -4096 to 8192");
     }},
    {"PlacementFarOut",
     [](const ScratchPack& p) {
         const std::string text = p.read("levelXMLFiles/level7.xml");
         // The space in front keeps the search from stopping at a longer attribute name that ends
         // in x. The pattern is 4 characters long, so the search for the closing quote starts at
         // the value.
         const auto at = text.find(" x=\"");
         const auto end = text.find('"', at + 4);
         p.write("levelXMLFiles/level7.xml",
                 text.substr(0, at) + " x=\"99999999999" + text.substr(end));
         // The edit adds no newline, so the line counted in the old text is still right.
         return Expected{"480/levelXMLFiles/level7.xml", lineCount(text.substr(0, at)) + 1,
                         "x 99999999999 is outside -65536 to 65536"};
     }},
    {"OutlineVertexNotClosed",
     [](const ScratchPack& p) {
         return addSpareType(p, "{X=1,Y=23}", "{X=1,Y=23", "malformed polygonPoints");
     }},
    {"OutlineVertexWithoutNumber",
     [](const ScratchPack& p) {
         return addSpareType(p, "{X=23,Y=1}", "{X23,Y=1}", "malformed polygonPoints");
     }},
    {"OutlineCoordinateNotANumber",
     [](const ScratchPack& p) {
         // The vertex has its braces and both letters, so it gets past the shape check and fails
         // on the empty number, with a reason of its own.
         return addSpareType(p, "{X=23,Y=1}", "{X=,Y=1}",
                             "a coordinate in polygonPoints is not a number");
     }},
    {"OutlineWithTwoVertices",
     [](const ScratchPack& p) {
         // Takes away two of the four vertices and leaves two, one short of the smallest polygon.
         return addSpareType(p, "*{X=23,Y=23}*{X=1,Y=23}", "",
                             "polygonPoints has fewer than 3 vertices");
     }},
    {"ObstacleWithoutOutline",
     [](const ScratchPack& p) {
         return addSpareType(p, "{X=1,Y=1}*{X=23,Y=1}*{X=23,Y=23}*{X=1,Y=23}", "",
                             "missing polygonPoints");
     }},
    {"TextureNotInThePack",
     [](const ScratchPack& p) {
         return addSpareType(p, R"(texture="props.png")", R"(texture="nothere.png")",
                             "texture \"nothere.png\" is missing or not a PNG image");
     }},
    {"RectangleOutsideTexture",
     [](const ScratchPack& p) {
         // 999 lies within the 1 to 4096 allowed for a width, so the case gets past that rule and
         // fails on the texture's real size.
         return addSpareType(p, R"(width="24")", R"(width="999")",
                             "rectangle lies outside the texture \"props.png\"");
     }},
    {"DamagedCarImageSmallerThanCar",
     [](const ScratchPack& p) {
         p.write("carTexture/damaged/Model1_Green_2.png", p.read("levelStatusHelp.png"));
         // The image itself is still a PNG, so the problem is reported at the car's definition,
         // whose rectangle no longer fits, and not at the image file.
         return Expected{kCataloguePath, lineOf(p.read(kCatalogue), R"(id="player_car")"),
                         "outside the texture \"carTexture/damaged/Model1_Green_2.png\""};
     }},
    {"LotTooSmallForTheCar",
     [](const ScratchPack& p) {
         // The small lot's outline shrunk to 60 x 20, under the car's 70 x 30.
         const std::string text = p.read(kCatalogue);
         // Before the change the outline is 98 x 50 (389 - 291 by 55 - 5), which has room for the
         // car.
         p.write(kCatalogue, replaced(text, "{X=291,Y=5}*{X=389,Y=5}*{X=389,Y=55}*{X=291,Y=55}",
                                      "{X=291,Y=5}*{X=351,Y=5}*{X=351,Y=25}*{X=291,Y=25}"));
         return Expected{kCataloguePath, lineOf(text, R"(id="lot_small")"),
                         "the car \"player_car\" does not fit inside this lot's outline"};
     }},
    {"CatalogueNotWellFormed",
     [](const ScratchPack& p) {
         const std::string text = replaced(p.read(kCatalogue), "</objDfn>", "</objDef>");
         p.write(kCatalogue, text);
         // There is no + 1 here: the mismatched tag is expected on the last line, and in a text
         // that ends with a newline the number of newlines is that line's number.
         return Expected{kCataloguePath, lineCount(text), "XML error"};
     }},
    // Levels: small broken level files put in place of level 7.
    {"LevelWithTwoCars",
     [](const ScratchPack& p) {
         // Having two cars is a fault of the level as a whole, so no line is expected; the same
         // goes for the missing lot.
         return useLevelFixture(p, "two_cars.xml", 0, "needs exactly one player's car, has 2");
     }},
    {"LevelWithoutLot",
     [](const ScratchPack& p) {
         return useLevelFixture(p, "no_lot.xml", 0, "needs exactly one parking lot, has 0");
     }},
    {"LevelWithUnknownId",
     [](const ScratchPack& p) {
         return useLevelFixture(p, "unknown_id.xml", 5, "unknown object id \"traffic_light\"");
     }},
    {"LevelNumberNotNumeric",
     [](const ScratchPack& p) {
         return useLevelFixture(p, "number_not_numeric.xml", 6, "x is not an integer: \"3OO\"");
     }},
    {"LevelObjectWithoutY",
     [](const ScratchPack& p) {
         return useLevelFixture(p, "missing_y.xml", 4, "\"player_car\" has no y");
     }},
    {"LongObstacleTurnedAQuarter",
     [](const ScratchPack& p) {
         return useLevelFixture(p, "turned_obstacle.xml", 6,
                                "obstacle \"wall\" is turned by 90 degrees");
     }},
    {"OverlayOverADirectionArrow",
     [](const ScratchPack& p) {
         // The problem is placed on the overlay's line, 7, while the arrow it covers is named by
         // its own line, 6, inside the reason.
         return useLevelFixture(
             p, "overlay_on_arrow.xml", 7,
             "overlay \"awning\" covers the direction arrow \"arrow_mark\" of line 6");
     }},
    {"LevelObjectWithoutId",
     [](const ScratchPack& p) {
         return useLevelFixture(p, "object_without_id.xml", 5, "placed object without id");
     }},
    {"LevelNotWellFormed",
     [](const ScratchPack& p) { return useLevelFixture(p, "not_xml.xml", 5, "XML error"); }},
    {"LevelWithoutLevelElement",
     [](const ScratchPack& p) {
         return useLevelFixture(p, "no_level_element.xml", 0, "no \"level\" element");
     }},
    // Files the game names.
    {"PressedImageMissing",
     [](const ScratchPack& p) {
         std::filesystem::remove(p.file("playclick.png"));
         return Expected{"480/playclick.png", 0, "missing file"};
     }},
    {"SoundMissing",
     [](const ScratchPack& p) {
         std::filesystem::remove(p.file("sound/sfx_star2.ogg"));
         return Expected{"480/sound/sfx_star2.ogg", 0, "missing file"};
     }},
    {"LevelFileMissing",
     [](const ScratchPack& p) {
         std::filesystem::remove(p.file("levelXMLFiles/level33.xml"));
         return Expected{"480/levelXMLFiles/level33.xml", 0, "missing file"};
     }},
    {"ImageThatIsNotAPng",
     [](const ScratchPack& p) {
         // The start of a GIF under a .png name. The checker has to look at the bytes, since the
         // name is in order.
         p.write("stand.png", "GIF89a");
         return Expected{"480/stand.png", 0, "not a PNG image"};
     }},
    {"SoundThatIsNotOgg",
     [](const ScratchPack& p) {
         p.write("sound/crash.ogg", "RIFF....WAVE");
         return Expected{"480/sound/crash.ogg", 0, "not an Ogg file"};
     }},
    {"FontThatIsNotTrueType",
     [](const ScratchPack& p) {
         p.write("fonts/mistral.ttf", "wOFF");
         return Expected{"480/fonts/mistral.ttf", 0, "not a TrueType font"};
     }},
    // Good first bytes are not enough: the game decodes every image whole, opens the font and
    // decodes every sound with its own libraries.
    {"ImageWhosePixelsDoNotDecode",
     [](const ScratchPack& p) {
         copyFixtureImage(p, "pixel_data_does_not_inflate.png", "stand.png");
         return Expected{"480/stand.png", 0, "the image does not decode"};
     }},
    {"TextureWhosePixelsDoNotDecode",
     [](const ScratchPack& p) {
         // The bad image comes in under a name the pack does not have, and the spare type is then
         // pointed at it. The problem is therefore expected at the definition's line in the
         // catalogue, unlike the case above, which names the image.
         copyFixtureImage(p, "pixel_data_does_not_inflate.png", "levelTexture/spare.png");
         return addSpareType(p, R"(texture="props.png")", R"(texture="spare.png")",
                             "the image does not decode");
     }},
    {"SoundWithGarbageAfterItsMagic",
     [](const ScratchPack& p) {
         // "OggS" opens every Ogg page, so the file passes the check of its first bytes and fails
         // when it is decoded.
         p.write("sound/crash.ogg", "OggS" + std::string(4000, '\x5a'));
         return Expected{"480/sound/crash.ogg", 0, "the sound does not decode"};
     }},
    {"SoundCutShort",
     [](const ScratchPack& p) {
         // The first 200 bytes are real, so the start is in order and the rest of the sound is
         // missing.
         p.write("sound/BGMusic.ogg", p.read("sound/BGMusic.ogg").substr(0, 200));
         return Expected{"480/sound/BGMusic.ogg", 0, "the sound does not decode"};
     }},
    {"FontWithGarbageAfterItsMagic",
     [](const ScratchPack& p) {
         // The length of 4 is needed because the first byte is zero: without it the string would
         // end there and come out empty.
         p.write("fonts/mistral.ttf", std::string("\0\1\0\0", 4) + std::string(4000, '\x5a'));
         return Expected{"480/fonts/mistral.ttf", 0, "the font does not open"};
     }},
    {"EmptyFile",
     [](const ScratchPack& p) {
         // An empty file gets its own reason and not "not a PNG image", although that would be
         // true as well.
         p.write("logo.png", "");
         return Expected{"480/logo.png", 0, "empty file"};
     }},
    // What the game will not read, the validator does not pass.
    {"LevelFileIsAFolder",
     [](const ScratchPack& p) {
         return replaceLevel7(p, [](const auto& f) { std::filesystem::create_directory(f); });
     }},
    {"LevelFileIsAFifo",
     [](const ScratchPack& p) {
         // Opening a FIFO for reading waits for a writer, and none comes. The checker must look at
         // the kind of file before opening it, or the test hangs.
         return replaceLevel7(p, [](const auto& f) { ::mkfifo(f.c_str(), 0600); });
     }},
    {"LevelFileLinksToDevZero",
     [](const ScratchPack& p) {
         // /dev/zero is not a regular file either, but the expected reason shows that where a link
         // leads is judged first. Reading it would go on without end.
         return replaceLevel7(
             p, [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
             "links outside");
     }},
    {"LevelFileOverTheSizeLimit",
     [](const ScratchPack& p) {
         // Grows the file to one byte over the limit, the smallest size that must be refused.
         std::filesystem::resize_file(p.file("levelXMLFiles/level7.xml"),
                                      engine::kMaxAssetFileBytes + 1);
         return Expected{"480/levelXMLFiles/level7.xml", 0, "larger than"};
     }},
    {"LevelFileLinksOutsideThePack",
     [](const ScratchPack& p) {
         // The folder above 480 is outside the pack's resource directory. The file put there is a
         // good copy of the level, so only its place can be at fault.
         const auto outside = p.folder() / "level7.xml";
         std::filesystem::copy_file(p.file("levelXMLFiles/level7.xml"), outside);
         std::filesystem::remove(p.file("levelXMLFiles/level7.xml"));
         std::filesystem::create_symlink(outside, p.file("levelXMLFiles/level7.xml"));
         return Expected{"480/levelXMLFiles/level7.xml", 0, "links outside"};
     }},
    {"TextureNameClimbsOutOfThePack",
     [](const ScratchPack& p) {
         // Textures are looked up in levelTexture, so this path climbs above 480 and comes back
         // down to an image that exists. It must be refused for the way it goes, not for a missing
         // file.
         return addSpareType(p, R"(texture="props.png")", R"(texture="../../480/stand.png")",
                             "leaves the resource directory");
     }},
    {"TextureLinksOutsideThePack",
     [](const ScratchPack& p) {
         const auto outside = p.folder() / "props.png";
         std::filesystem::copy_file(p.file("levelTexture/props.png"), outside);
         std::filesystem::create_symlink(outside, p.file("levelTexture/spare.png"));
         return addSpareType(p, R"(texture="props.png")", R"(texture="spare.png")",
                             "links outside");
     }},
    {"LevelOverTheObjectCap",
     [](const ScratchPack& p) { return levelWithObjects(p, catalogue::kMaxLevelObjects + 1); }},
    {"ImageOverTheSizeLimit",
     [](const ScratchPack& p) {
         // 60000 x 60000 is 3.6 thousand million pixels, over 14 GB at four bytes each, so the
         // size has to be judged before the image is decoded.
         std::filesystem::copy_file(
             std::string(VELMORA_FIXTURES_DIR) + "/images/claims_60000_square.png",
             p.file("stand.png"), std::filesystem::copy_options::overwrite_existing);
         return Expected{"480/stand.png", 0, "60000 x 60000 pixels is over the game's limit"};
     }},
};

// GoogleTest finds this by the argument's type, so it has to stay in BrokenCase's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

// Makes a fresh pack for the case, breaks it, and joins the problems into one text so that a
// failure shows what the checker really said.
TEST_P(BrokenContent, GivesItsOwnProblemLine) {
    const ScratchPack pack(GetParam().name);
    const Expected expected = GetParam().breakPack(pack);
    const auto problems = content::checkContent(pack.folder());
    std::string all;
    for (const auto& p : problems) {
        all += content::formatProblem(p) + "\n";
    }
    // Exactly one: a second problem would mean the breakage spills over into other rules. ASSERT
    // stops here, since problems[0] below needs an element.
    ASSERT_EQ(problems.size(), 1u) << all;
    EXPECT_EQ(problems[0].file, expected.file) << all;
    EXPECT_EQ(problems[0].line, expected.line) << all;
    EXPECT_NE(problems[0].reason.find(expected.reason), std::string::npos) << all;
}

// Names the tests after their cases, so one can be run alone by name, such as
// EachRule/BrokenContent.EmptyFile.
INSTANTIATE_TEST_SUITE_P(EachRule, BrokenContent, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ContentCheck, LevelOfAsManyObjectsAsTheGameTakesPasses) {
    const ScratchPack pack("LevelAtTheObjectCap");
    // Fills the level exactly to the cap, the other side of LevelOverTheObjectCap. The returned
    // expectation is dropped because no problem should come.
    levelWithObjects(pack, catalogue::kMaxLevelObjects);
    std::string all;
    for (const auto& p : content::checkContent(pack.folder())) {
        all += content::formatProblem(p) + "\n";
    }
    EXPECT_EQ(all, "");
}

TEST(ContentCheck, OverlaysBesideAnArrowPass) {
    const ScratchPack pack("OverlaysBesideAnArrowPass");
    // The counterpart of OverlayOverADirectionArrow. The line and reason passed here are not
    // looked at.
    useLevelFixture(pack, "overlay_beside_arrow.xml", 0, "");
    std::string all;
    for (const auto& p : content::checkContent(pack.folder())) {
        all += content::formatProblem(p) + "\n";
    }
    EXPECT_EQ(all, "");
}

TEST(ContentCheck, CatalogueWithoutContainerLeavesEveryLevelIdUnknown) {
    const ScratchPack pack("NoContainer");
    std::string text = pack.read(kCatalogue);
    // Both tags are renamed, so the file stays well formed and the checker gets as far as looking
    // for the container instead of stopping at an XML error.
    text = replaced(replaced(text, "<objDfn>", "<objects>"), "</objDfn>", "</objects>");
    pack.write(kCatalogue, text);
    const auto problems = content::checkContent(pack.folder());
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(content::formatProblem(problems[0]), kCataloguePath + ": no \"objDfn\" element");
    // Without definitions the levels bring in further problems, so the test looks for one of them
    // anywhere in the list and does not fix their number or order.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const content::Problem& p) {
        return p.file == "480/levelXMLFiles/level1.xml" &&
               p.reason == "unknown object id \"player_car\"";
    }));
}

// The fixtures' content folder exists but has no 480 in it, and the checker should stop at that
// instead of listing the files it would have held.
TEST(ContentCheck, FolderWithoutResourceDirectoryIsOneProblem) {
    const auto problems =
        content::checkContent(std::filesystem::path(VELMORA_FIXTURES_DIR) / "content");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(content::formatProblem(problems[0]), "480: resource directory not found");
}

TEST(ContentCheck, ProblemLinesNameFileLineAndReason) {
    EXPECT_EQ(content::formatProblem({"480/a.xml", 12, "bad"}), "480/a.xml:12: bad");
    EXPECT_EQ(content::formatProblem({"480/b.png", 0, "missing file"}), "480/b.png: missing file");
}

}  // namespace
