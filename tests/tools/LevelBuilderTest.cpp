// Where the written level files put objects once the game reads them back, and the checks that
// keep levels the generator cannot vouch for out of the pack.
#include "LevelBuilder.h"
#include "ObjectTypes.h"
#include "level/CarModel.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The centre the game computes from the corner written in the file, with y growing down.
gen::Vec centreAsTheGameReadsIt(const pugi::xml_node& object) {
    const gen::ObjectType& type = gen::objectType(object.attribute("id").value());
    // The offset depends on the rotation as well as the size, so the type's unrotated width and
    // height go in together with the angle.
    const engine::Vec2 offset =
        CarModel::CornerToCentre(static_cast<float>(std::atoi(object.attribute("rot").value())),
                                 {static_cast<float>(type.width), static_cast<float>(type.height)});
    return {std::atoi(object.attribute("x").value()) + offset.x,
            std::atoi(object.attribute("y").value()) + offset.y};
}

TEST(LevelBuilder, WrittenCornersPutCentresWhereTheyWereAskedFor) {
    // Right angles and slanted ones, on both sides of 90 and 180 degrees, since the distance from
    // corner to centre changes with the angle.
    const int rotations[] = {0, 30, 90, 135, 180, 270, 300};
    for (const char* id : {"player_car", "lot_medium", "wall"}) {
        for (int rot : rotations) {
            gen::LevelBuilder builder(256, 256, "ground_asphalt", "ground_grass");
            builder.place(id, 333, 222, rot);
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_string(builder.xml("test").c_str()));
            // The object just placed has to be the last child of the level node, or another
            // object's centre would be measured.
            const gen::Vec centre = centreAsTheGameReadsIt(doc.child("level").last_child());
            // The corner is written in whole pixels and the game truncates the half size.
            EXPECT_NEAR(centre.x, 333, 1.0) << id << " at " << rot;
            EXPECT_NEAR(centre.y, 222, 1.0) << id << " at " << rot;
        }
    }
}

// One level to build and what the builder must say about it; an empty list of problems means the
// level has to be accepted.
struct Layout {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*build)(gen::LevelBuilder&);
    std::vector<const char*> problems;  // a part of each problem expected, in order
};

// The base most layouts share: lot and car 350 pixels apart on one line. It raises no problem by
// itself, as OpenLotAndRoad checks, so whatever a layout reports comes from what it adds.
void openLot(gen::LevelBuilder& b) {
    b.lot("lot_large", 150, 200);
    b.car(500, 200);
}

const Layout kLayouts[] = {
    {"OpenLotAndRoad", [](gen::LevelBuilder& b) { openLot(b); }, {}},
    {"NoLot", [](gen::LevelBuilder& b) { b.car(500, 200); }, {"no parking lot"}},
    {"CarOnACone",
     [](gen::LevelBuilder& b) {
         openLot(b);
         b.place("cone", 520, 200);
     },
     {"the car starts on cone at (520, 200)"}},
    {"DrumOnTheLot",
     [](gen::LevelBuilder& b) {
         openLot(b);
         b.place("drum", 150, 200);
     },
     {"drum at (150, 200) stands on the parking lot"}},
    {"AwningOverAParkedCar",
     [](gen::LevelBuilder& b) {
         openLot(b);
         b.place("parked_red_up", 300, 330);
         // Its centre is 20 pixels right of and below the parked car's, and one awning yields two
         // problems: the ground first, then the car it covers.
         b.place("awning", 320, 350);
     },
     {"awning at (320, 350) hangs over the ground inside the walls",
      "awning at (320, 350) covers parked_red_up at (300, 330)"}},
    {"AwningOverAnArrow",
     [](gen::LevelBuilder& b) {
         openLot(b);
         b.place("arrow_mark", 300, 100, 180);
         b.place("awning", 330, 120);
     },
     {"awning at (330, 120) hangs over the ground inside the walls",
      "awning at (330, 120) covers arrow_mark at (300, 100)"}},
    {"AwningOverTheLotsApproach",
     [](gen::LevelBuilder& b) {
         openLot(b);
         // Between the lot at 150 and the car at 500, covering neither, so only the ground is
         // reported.
         b.place("awning", 320, 200);
     },
     {"awning at (320, 200) hangs over the ground inside the walls"}},
    {"AwningOverTheCornerOfTheDrivableGround",
     [](gen::LevelBuilder& b) {
         openLot(b);
         // The centre is 20 pixels from the right and bottom edges of the 800 by 400 level.
         b.place("awning", 780, 380);
     },
     {"awning at (780, 380) hangs over the ground inside the walls"}},
    {"AwningBeyondTheWall",
     [](gen::LevelBuilder& b) {
         openLot(b);
         b.place("wall", 320, 388);
         // The level ends at y 400, so this centre lies 56 pixels outside it, behind the wall, and
         // nothing is reported.
         b.place("awning", 320, 456);
     },
     {}},
    {"ArrowOverTheCar",
     [](gen::LevelBuilder& b) {
         openLot(b);
         b.place("arrow_mark", 510, 200);
     },
     {"arrow_mark at (510, 200) covers player_car at (500, 200)"}},
    {"TreeBesideTheWall",
     [](gen::LevelBuilder& b) {
         openLot(b);
         b.place("wall", 300, 12);
         // A negative y is above the level's top edge, on the far side of the wall at 12.
         b.place("tree_canopy", 300, -72);
     },
     {}},
};

class LevelProblems : public ::testing::TestWithParam<Layout> {};

TEST_P(LevelProblems, NamesWhatKeepsTheLevelFromBeingPlayed) {
    gen::LevelBuilder builder(800, 400, "ground_asphalt", "ground_grass");
    GetParam().build(builder);
    const std::vector<std::string> problems = builder.problems();
    const std::vector<const char*>& expected = GetParam().problems;
    // Stops the test on a different count, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(problems.size(), expected.size()) << (problems.empty() ? "" : problems.front());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
    }
}

// The layout's name becomes part of the test's name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, LevelProblems, ::testing::ValuesIn(kLayouts),
                         [](const auto& layout) { return std::string(layout.param.name); });

TEST(LevelBuilder, PicturesFindRoomBesideWhatTheyMustNotCover) {
    gen::LevelBuilder builder(800, 400, "ground_asphalt", "ground_grass");
    openLot(builder);
    builder.place("parked_blue_up", 400, 330);
    EXPECT_FALSE(builder.clearOfEverything("awning", 400, 330));
    EXPECT_FALSE(builder.clearOfEverything("awning", 650, 100)) << "over the drivable ground";
    // Below the bottom edge at 400, so neither the ground nor the parked car is in the way.
    EXPECT_TRUE(builder.clearOfEverything("awning", 650, 456));
    builder.place("arrow_mark", 650, 420);
    // The spot that was free a moment ago is refused, because the arrow now lies 36 pixels above
    // its centre: the answer follows what has been placed so far.
    EXPECT_FALSE(builder.clearOfEverything("awning", 650, 456));
    EXPECT_TRUE(builder.clearOfEverything("crosswalk", 650, 100)) << "a mark may lie on a mark";
}

}  // namespace
