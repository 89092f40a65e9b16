/*
 * Builds every object type in the generated content pack and compares the result with the type's
 * own catalogue record: sprite size, number of outline vertices and role. The fixture starts on
 * the pack and loads the catalogue before the test walks it; at the end the pack must have
 * supplied a car and a lot, and nothing may have been logged.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "LevelTestWorld.h"
#include "engine/Sprite.h"
#include "level/LevelObject.h"

namespace {

// Every object type of the generated content pack builds a level object: its rectangle of a
// level texture that exists, and every vertex of its outline read.
class ContentPack : public LevelTestWorld {
protected:
    void SetUp() override {
        LevelTestWorld::SetUp();
        // The skip returns from SetUp, so without a pack neither the catalogue load nor the test
        // body runs.
        if (!std::filesystem::is_directory(std::string(VELMORA_CONTENT_DIR) + "/480")) {
            GTEST_SKIP() << "no generated content pack (build velmora_content)";
        }
        StartOn(VELMORA_CONTENT_DIR);
        clsMain::SetObjDefn();
    }
};

TEST_F(ContentPack, EveryObjectTypeBuildsWithItsRectangleAndWholeOutline) {
    ASSERT_FALSE(clsMain::objectDefns.empty());
    int cars = 0;
    int lots = 0;
    for (const objDefn& definition : clsMain::objectDefns) {
        objLevel placed;
        placed.id = definition.id;
        placed.x = "100";
        placed.y = "100";
        placed.rot = "30";
        LevelObject object;
        object.basic.name = definition.id;
        std::unique_ptr<engine::Sprite> sprite = object.InitializeObj(placed);
        ASSERT_NE(sprite, nullptr) << definition.id;
        EXPECT_EQ(sprite->contentSize(),
                  engine::Size(std::stof(definition.width), std::stof(definition.height)))
            << definition.id;
        // Vertices are separated by '*', so three stars mean four vertices; empty text has to be
        // handled apart, or it would count as one.
        const size_t vertices =
            definition.polygonPoints.empty()
                ? 0
                : static_cast<size_t>(std::count(definition.polygonPoints.begin(),
                                                 definition.polygonPoints.end(), '*')) +
                      1;
        EXPECT_EQ(object.outline.size(), vertices) << definition.id;
        EXPECT_EQ(object.polygon.points.size(), vertices) << definition.id;
        cars += object.isUserCar ? 1 : 0;
        lots += object.isParkingLot ? 1 : 0;
    }
    EXPECT_GE(cars, 1);
    EXPECT_GE(lots, 1);
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

}  // namespace
