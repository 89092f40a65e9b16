// The drive search that keeps unplayable levels out of the pack, and where the written level
// files put objects once the game reads them back.
#include "LevelPlanner.h"
#include "LevelBuilder.h"
#include "ObjectTypes.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

namespace {

using gen::Placement;

Placement at(const char* id, double cx, double cy, int rot = 0) {
    return {&gen::objectType(id), cx, cy, rot};
}

struct Scene {
    const char* name;
    std::vector<Placement> obstacles;
    Placement car, lot;
    gen::Vec areaMax;
    bool startClear, parked;
};

std::vector<Scene> scenes() {
    std::vector<Scene> s;
    s.push_back({"OpenRoadAhead",
                 {},
                 at("player_car", 500, 200),
                 at("lot_large", 150, 200),
                 {800, 400},
                 true,
                 true});
    s.push_back({"BayBehindInANarrowLane",
                 {},
                 at("player_car", 150, 60),
                 at("lot_large", 450, 60),
                 {800, 120},
                 true,
                 true});
    // Walls on all four sides of the lot.
    s.push_back({"WalledOffLot",
                 {at("wall", 150, 140), at("wall", 150, 260), at("wall_v", 60, 200),
                  at("wall_v", 240, 200)},
                 at("player_car", 500, 200),
                 at("lot_large", 150, 200),
                 {800, 400},
                 true,
                 false});
    // A wall across the whole level between the car and the lot, with a gap of 26 pixels
    // between the outlines: the car's outline is 30 wide.
    s.push_back({"GapNarrowerThanTheCar",
                 {at("wall_v", 300, 80), at("wall_v", 300, 264), at("wall_v", 300, 424)},
                 at("player_car", 500, 200),
                 at("lot_large", 150, 200),
                 {800, 400},
                 true,
                 false});
    s.push_back({"CarStartsOnACone",
                 {at("cone", 520, 200)},
                 at("player_car", 500, 200),
                 at("lot_large", 150, 200),
                 {800, 400},
                 false,
                 false});
    // The cone's outline is 3 pixels off the car's nose: untouched, but with no room.
    s.push_back({"CarStartsAlmostTouchingACone",
                 {at("cone", 500 - 35 - 12 + 3 - 3, 200)},
                 at("player_car", 500, 200),
                 at("lot_large", 150, 200),
                 {800, 400},
                 false,
                 false});
    return s;
}

void PrintTo(const Scene& s, std::ostream* out) {
    *out << s.name;
}

class PlannerScene : public ::testing::TestWithParam<Scene> {};

TEST_P(PlannerScene, FindsADriveExactlyWhenThereIsOne) {
    const Scene& s = GetParam();
    const gen::PlanResult result = gen::planParking(s.obstacles, s.car, s.lot, {0, 0}, s.areaMax);
    EXPECT_EQ(result.startClear, s.startClear);
    EXPECT_EQ(result.parked, s.parked);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlannerScene, ::testing::ValuesIn(scenes()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LevelPlanner, BacksInWhenTheLaneIsTooNarrowToTurn) {
    const auto result = gen::planParking({}, at("player_car", 150, 60), at("lot_large", 450, 60),
                                         {0, 0}, {800, 120});
    ASSERT_TRUE(result.parked);
    EXPECT_TRUE(result.reverses);
}

// Where the game puts an object's centre from the corner written in the file: its
// getNewPosition rule, folded angle, half diagonal and truncation, with y growing down.
gen::Vec centreAsTheGameReadsIt(const pugi::xml_node& object) {
    const gen::ObjectType& type = gen::objectType(object.attribute("id").value());
    float a = static_cast<float>(std::atoi(object.attribute("rot").value()));
    if (a > 270)
        a = 360 - a;
    if (a > 90 && a < 180)
        a = 180 - a;
    const float w = type.width, h = type.height;
    const float r = static_cast<float>(std::sqrt(double((h / 2) * (h / 2) + (w / 2) * (w / 2))));
    const float k = static_cast<float>(std::acos(h / (2 * r)) * 57.295780181884766);
    const double dx = std::fabs(std::trunc(r * std::cos((90 - (a + k)) * 0.017453292)));
    const double dy = std::fabs(std::trunc(r * std::cos((a - k) * 0.017453292)));
    return {std::atoi(object.attribute("x").value()) + dx,
            std::atoi(object.attribute("y").value()) + dy};
}

TEST(LevelBuilder, WrittenCornersPutCentresWhereTheyWereAskedFor) {
    const int rotations[] = {0, 30, 90, 135, 180, 270, 300};
    for (const char* id : {"player_car", "lot_medium", "wall"}) {
        for (int rot : rotations) {
            gen::LevelBuilder builder(256, 256, "ground_asphalt", "ground_grass");
            builder.place(id, 333, 222, rot);
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_string(builder.xml("test").c_str()));
            const pugi::xml_node last = doc.child("level").last_child();
            const gen::Vec centre = centreAsTheGameReadsIt(last);
            EXPECT_NEAR(centre.x, 333, 1.0) << id << " at " << rot;
            EXPECT_NEAR(centre.y, 222, 1.0) << id << " at " << rot;
        }
    }
}

}  // namespace
