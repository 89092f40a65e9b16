/*
 * Checks how clsMain reads the catalogue of object definitions and looks entries up in it. Each
 * test starts a game on one fixture folder, has clsMain fill its two static lists, and then
 * inspects those lists, the lookup functions and the captured log. Definitions left out for a bad
 * value are recognised by log lines starting with "CATALOGUE", which are expected in the same
 * order as the rejected ids. The contents of the fixture folders and the expected ids here
 * therefore have to change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/clsMain.h"
#include "shell/FreshGame.h"

using Strings = std::vector<std::string>;

// The log sink writes into logged_, so a test can look at the messages after loading.
class Catalogue : public testing::Test, protected FreshGame {
protected:
    // Stops the game while logged_ still exists, since the game's log sink refers to it.
    void TearDown() override { StopGame(); }
    // Reads the catalogue of one fixture folder in a fresh game.
    void load(const std::string& fixture) {
        GameRuntimeOptions options;
        // Joined by the preprocessor's literal concatenation, so the macro has to be a string
        // literal.
        options.engine.assetRoot = VELMORA_FIXTURES_DIR "/services/catalogue";
        options.engine.resourceDirectory = fixture;
        options.engine.logSink = KeepIn(logged_);
        StartGame(std::move(options));
        // Needs the started game, because the file is found through the asset root and resource
        // directory given above.
        clsMain::SetObjDefn();
    }
    // Picks the catalogue's own messages out of the whole log and keeps their order, which the
    // tests rely on when they pair line i with rejected id i.
    Strings catalogueLines() {
        Strings lines;
        for (const std::string& line : logged_) {
            if (line.starts_with("CATALOGUE")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    Strings logged_;
};

TEST_F(Catalogue, ReadsTheFirstContainerSkippingDefinitionsWithoutIdOrTexture) {
    load("good");
    // A repeated id is kept twice, and spaces around an id are part of it.
    EXPECT_EQ(clsMain::objectDefnsIdList, (Strings{"cone", "car", "cone", " spaced "}));
    // Fatal on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(clsMain::objectDefns.size(), clsMain::objectDefnsIdList.size());
    for (std::size_t i = 0; i < clsMain::objectDefns.size(); ++i) {
        EXPECT_EQ(clsMain::objectDefns[i].id, clsMain::objectDefnsIdList[i]);
    }
    // Definitions skipped for lacking an id or a texture are passed over without a message, unlike
    // those rejected for a bad value.
    EXPECT_TRUE(catalogueLines().empty());
}

TEST_F(Catalogue, KeepsEveryAttributeAsWrittenInReadingOrder) {
    load("good");
    const objDefn cone = clsMain::GetObjDefn("cone");
    EXPECT_EQ(cone.texture, "cones.png");
    EXPECT_EQ(cone.x, "10");
    EXPECT_EQ(cone.height, "48");
    EXPECT_EQ(cone.isAnimated, "Yes");
    EXPECT_EQ(cone.aniSpeed, "1.5");
    EXPECT_EQ(cone.polygonPoints, "{X=0,Y=0}*{X=32,Y=0}*{X=32,Y=48}*{X=0,Y=48}");
    // Case is kept as written: "yes" here, "Yes" for isAnimated above.
    EXPECT_EQ(cone.IsUserCar, "yes");
    EXPECT_EQ(cone.key, "k1");
    // An empty value, yet "vel" still has its place in the names below, so positions do not shift.
    EXPECT_EQ(cone.vel, "");
    // The order matters: attributeValues runs parallel to this list, so "id" is at index 0 and
    // "key", the last of 25 names, at index 24.
    const Strings names = {"id",
                           "texture",
                           "x",
                           "y",
                           "width",
                           "height",
                           "isMovingObj",
                           "vel",
                           "soundFile",
                           "isSoundIsLooping",
                           "isMovementIsRepeating",
                           "isAnimated",
                           "maxFrames",
                           "startFrame",
                           "colCount",
                           "aniSpeed",
                           "polygonPoints",
                           "IsCollidable",
                           "IsOverlay",
                           "IsParkinglot",
                           "IsUserCar",
                           "Isbackground",
                           "DamagePercentage",
                           "bgOrder",
                           "key"};
    EXPECT_EQ(cone.attributeNames, names);
    // Guards the fixed indexes below, 24 being the highest.
    ASSERT_EQ(cone.attributeValues.size(), names.size());
    EXPECT_EQ(cone.attributeValues[0], "cone");
    EXPECT_EQ(cone.attributeValues[24], "k1");

    // The lookup does not trim, so the id has to be given with its spaces.
    const objDefn spaced = clsMain::GetObjDefn(" spaced ");
    EXPECT_EQ(spaced.texture, " t.png ");
    EXPECT_EQ(spaced.x, " 5");
}

TEST_F(Catalogue, LookupsFindTheEarliestDefinitionAndEmptyForUnknownIds) {
    load("good");
    // Two definitions share this id; the first one read wins.
    EXPECT_EQ(clsMain::GetObjDefn("cone").texture, "cones.png");
    EXPECT_EQ(clsMain::GetObjDefn("car").isAnimated, "Y");
    // Ids are case-sensitive. An unknown one yields an object with empty fields and no attributes
    // rather than an error, so callers can tell by the empty id.
    const objDefn none = clsMain::GetObjDefn("Cone");
    EXPECT_EQ(none.id, "");
    EXPECT_EQ(none.texture, "");
    EXPECT_EQ(none.colCount, "");
    EXPECT_TRUE(none.attributeNames.empty());
    EXPECT_TRUE(none.attributeValues.empty());
}

TEST_F(Catalogue, PropertyByName) {
    load("good");
    const objDefn cone = clsMain::GetObjDefn("cone");
    EXPECT_EQ(clsMain::GetObjDefnProperty(cone, "bgOrder"), "2");
    // An empty result may mean an empty value, an unknown name or a name in the wrong case; the
    // function does not tell them apart.
    EXPECT_EQ(clsMain::GetObjDefnProperty(cone, "soundFile"), "");
    EXPECT_EQ(clsMain::GetObjDefnProperty(cone, "extra"), "");
    EXPECT_EQ(clsMain::GetObjDefnProperty(cone, "BGORDER"), "");
    // A default-built definition has no attribute names, so even "id" finds nothing.
    EXPECT_EQ(clsMain::GetObjDefnProperty(objDefn(), "id"), "");
}

TEST_F(Catalogue, ADamagedFileKeepsWhatParsed) {
    load("damaged");
    // The element at the fault was built with the attributes read before it; nothing after.
    EXPECT_EQ(clsMain::objectDefnsIdList, (Strings{"first", "second", "third"}));
}

TEST_F(Catalogue, AMissingFileLeavesItEmpty) {
    load("missing");
    EXPECT_TRUE(clsMain::objectDefns.empty());
    EXPECT_TRUE(clsMain::objectDefnsIdList.empty());
}

TEST_F(Catalogue, DetectsTheEncoding) {
    load("utf16");
    // The two escaped bytes are the UTF-8 form of an accented e: ids are held as UTF-8 whatever
    // the encoding of the file.
    EXPECT_EQ(clsMain::objectDefnsIdList, (Strings{"caf\xc3\xa9"}));
}

TEST_F(Catalogue, LeavesOutDefinitionsThatCannotBeDrawnWithOneLineEach) {
    load("rejected");
    EXPECT_EQ(clsMain::objectDefnsIdList, (Strings{"stillnoframes", "fine"}));
    const Strings lines = catalogueLines();
    // In the order in which the definitions are read, one log line for each.
    const Strings rejected = {"nocols",   "zerocols", "noframes",   "noclose",
                              "noequals", "onepart",  "emptyvertex"};
    ASSERT_EQ(lines.size(), rejected.size());
    for (std::size_t i = 0; i < rejected.size(); ++i) {
        // The quotes are part of the search, so an id cannot match as a piece of a longer word in
        // the message.
        EXPECT_NE(lines[i].find("'" + rejected[i] + "'"), std::string::npos) << lines[i];
    }
    // Spot checks that the line names the attribute at fault: entry 0 is "nocols", entry 2
    // "noframes" and entry 3 "noclose".
    EXPECT_NE(lines[0].find("colCount"), std::string::npos);
    EXPECT_NE(lines[2].find("maxFrames"), std::string::npos);
    EXPECT_NE(lines[3].find("polygonPoints"), std::string::npos);
}

// A coordinate that is not a number, or is empty, reads as 0 and white space may follow the
// last brace: those walls keep their outlines. Coordinates that are not finite, or lie far
// beyond any texture, leave their type out with a line each.
TEST_F(Catalogue, OutlineCoordinatesReadTheOverviewsWay) {
    load("outlines");
    EXPECT_EQ(clsMain::objectDefnsIdList, (Strings{"wordy", "empty", "trailing", "edge"}));
    const Strings lines = catalogueLines();
    const Strings rejected = {"nan", "infinite", "million"};
    // Checked first, as a missing line would otherwise lead the loop past the end of the list.
    ASSERT_EQ(lines.size(), rejected.size());
    for (std::size_t i = 0; i < rejected.size(); ++i) {
        EXPECT_NE(lines[i].find("'" + rejected[i] + "'"), std::string::npos) << lines[i];
        // All three rejected types fail on their outline, so each line has to name that attribute.
        EXPECT_NE(lines[i].find("polygonPoints"), std::string::npos) << lines[i];
    }
}

// Numbers the game would overflow on, or allocate without end for, leave their type out; the
// range edges themselves are kept, and an unanimated type's frame count is not read at all.
TEST_F(Catalogue, LeavesOutTypesWithANumberOutsideItsRange) {
    load("out_of_range");
    EXPECT_EQ(clsMain::objectDefnsIdList, (Strings{"edges", "stillhugeframes"}));
    const Strings lines = catalogueLines();
    const Strings rejected = {"hugeframes", "hugestart", "hugewidth", "hugeheight", "hugex",
                              "negativey",  "hugecols",  "nanspeed",  "farvertex"};
    ASSERT_EQ(lines.size(), rejected.size());
    for (std::size_t i = 0; i < rejected.size(); ++i) {
        EXPECT_NE(lines[i].find("'" + rejected[i] + "'"), std::string::npos) << lines[i];
        // The wording separates a range rejection from the other reasons for leaving a type out.
        EXPECT_NE(lines[i].find("is outside"), std::string::npos) << lines[i];
    }
}
