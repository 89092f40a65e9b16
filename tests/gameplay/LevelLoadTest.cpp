#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "GameplayWorld.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture.h"
#include "services/CatalogueRanges.h"

namespace {

std::vector<std::string> Ids(const GamePlay& level) {
    std::vector<std::string> ids;
    for (const LevelObject& object : level.levelObjects) {
        ids.push_back(object.record.id);
    }
    return ids;
}

// Positions come from truncated bounding-box offsets, so they may sit one unit off.
void ExpectAbout(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1.f);
    EXPECT_NEAR(actual.y, expected.y, 1.f);
}

// The fixture image whose pixels do not decode, under `name` in the pack that holds `level`.
void PutUndecodableImage(const std::filesystem::path& level, const std::string& name) {
    const std::filesystem::path pack = level.parent_path().parent_path();
    std::filesystem::copy_file(
        std::filesystem::path(VELMORA_FIXTURES_DIR) / "images/pixel_data_does_not_inflate.png",
        pack / name, std::filesystem::copy_options::overwrite_existing);
}

// A good level of the car, the lot and `cones` cones.
void WriteConeField(const std::filesystem::path& level, int cones) {
    std::ofstream out(level);
    out << "<level>\n  <obj id=\"lot\" x=\"100\" y=\"200\" rot=\"0\"/>\n";
    for (int n = 0; n < cones; ++n) {
        out << "  <obj id=\"cone\" x=\"" << -2000 + (n % 50) * 30 << "\" y=\""
            << -2000 + (n / 50) * 30 << "\" rot=\"0\"/>\n";
    }
    out << "  <obj id=\"car\" x=\"400\" y=\"215\" rot=\"0\"/>\n</level>\n";
}

}  // namespace

// Any int may reach the shared state from outside (the Java side sets world and level): the
// number is counted exactly, without overflow, and names no file of the pack.
TEST(LevelFile, NumberCountsTwentyLevelsPerWorld) {
    struct Case {
        int world, level;
        long long number;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    for (const Case c : {Case{1, 1, 1}, Case{2, 5, 25}, Case{3, 20, 60}, Case{2, 1, 21},
                         Case{kMax, 1, 42949672921LL}, Case{kMax, kMax, 45097156567LL},
                         Case{kMin, kMin, -45097156628LL}, Case{kMin, 1, -42949672979LL}}) {
        EXPECT_EQ(GamePlay::LevelFileNumber(c.world, c.level), c.number);
        EXPECT_EQ(GamePlay::LevelFilePath(c.world, c.level),
                  "levelXMLFiles/level" + std::to_string(c.number) + ".xml");
    }
}

using LevelLoad = GameplayWorld;

TEST_F(LevelLoad, ObjectsComeInReverseDocumentOrder) {
    UseLevel("order.xml", 2, 4);
    GamePlay* level = Open(2, 4, "day");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Ids(*level),
              (std::vector<std::string>{"car", "lot", "puddle", "cone", "crate", "wall"}));
    EXPECT_EQ(level->carIndex, 0);
    EXPECT_EQ(level->parkIndex, 1);
}

// Duplicates nearer the start of the file are dropped, and so is the start offset they would
// have left behind: the view must open on the lot that exists and glide to the car that exists.
TEST_F(LevelLoad, KeepsTheCarAndLotNearestTheEndAndTheirStartOffsets) {
    UseLevel("duplicates.xml", 2, 2);
    GamePlay* level = Open(2, 2, "day");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Ids(*level), (std::vector<std::string>{"car", "lot", "cone"}));
    const LevelObject& car = level->levelObjects[level->carIndex];
    const LevelObject& lot = level->levelObjects[level->parkIndex];
    EXPECT_TRUE(car.isUserCar);
    EXPECT_TRUE(lot.isParkingLot);
    ExpectAbout(car.mapPos, {430.f, 250.f});
    ExpectAbout(lot.mapPos, {150.f, 250.f});
    ExpectAbout(clsMain::GetParkPos(), {250.f, -10.f});
    ExpectAbout(clsMain::GetCarPos(), {-30.f, -10.f});
}

TEST_F(LevelLoad, ObjectsOfOneImageAndLayerShareABatchNode) {
    UseLevel("order.xml", 2, 4);
    GamePlay* level = Open(2, 4, "day");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->layerZOrders, (std::vector<int>{-6, -5, -4, -3, -2, -1, 0}));
    // Obstacles (layer -4): the cone's image first (it is met first), then the shared blocks.
    EXPECT_EQ(level->layerImageNames[2],
              (std::vector<std::string>{"levelTexture/cone.png", "levelTexture/blocks.png"}));
    // The puddle uses the blocks image too, but drives-over objects have a layer of their own.
    EXPECT_EQ(level->layerImageNames[1], (std::vector<std::string>{"levelTexture/blocks.png"}));
    EXPECT_EQ(level->layerImageNames[3], (std::vector<std::string>{"levelTexture/lot.png"}));

    auto parentOf = [&](const std::string& id) -> engine::Node* {
        for (const LevelObject& object : level->levelObjects) {
            if (object.record.id == id) {
                return object.basic.sprite->parent();
            }
        }
        return nullptr;
    };
    EXPECT_EQ(parentOf("wall"), parentOf("crate"));
    EXPECT_EQ(parentOf("wall"), level->layerBatchNodes[2][1]);
    EXPECT_EQ(parentOf("cone"), level->layerBatchNodes[2][0]);
    EXPECT_EQ(parentOf("puddle"), level->layerBatchNodes[1][0]);
    EXPECT_NE(parentOf("puddle"), parentOf("wall"));
    // The car is no batch member: it hangs on the map itself, wheels behind its body.
    EXPECT_EQ(parentOf("car"), level->mapNode);
    EXPECT_EQ(level->frontWheelLeft->parent(), level->levelObjects[level->carIndex].basic.sprite);
    EXPECT_EQ(level->frontWheelLeft->zOrder(), -1);
    EXPECT_EQ(level->mapNode, level->children().front());
}

// Day opens with the lot in the middle of the screen, night with the car.
TEST_F(LevelLoad, StartViewIsTheLotByDayAndTheCarByNight) {
    struct Case {
        const char* driveIn;
        const char* centred;
    };
    for (const Case c : {Case{"day", "lot"}, Case{"night", "car"}}) {
        SCOPED_TRACE(c.driveIn);
        UseLevel("basic.xml", 2, 3);
        GamePlay* level = Open(2, 3, c.driveIn);
        ASSERT_NE(level, nullptr);
        const int index = std::string(c.centred) == "car" ? level->carIndex : level->parkIndex;
        EXPECT_EQ(level->levelObjects[index].basic.sprite->position(),
                  (engine::Vec2{400.f, 240.f}));
        CloseLevel();
    }
}

// An object whose type the catalogue does not know is left out with one line naming the file
// and the id, instead of standing invisible at the map's origin for the car to crash into.
TEST_F(LevelLoad, ObjectsOfUnknownTypesAreLeftOutWithALine) {
    UseLevel("unknownid.xml", 1, 4);
    GamePlay* scene = Open(1, 4, "night");
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->levelLoadFailed) << scene->levelLoadError;
    EXPECT_EQ(scene->levelObjects.size(), 2u);
    for (const LevelObject& object : scene->levelObjects) {
        EXPECT_NE(object.record.id, "boulder");
    }
    const std::string file = GamePlay::LevelFilePath(1, 4);
    EXPECT_EQ(std::count_if(logLines_.begin(), logLines_.end(),
                            [&](const std::string& line) {
                                return line.find(file) != std::string::npos &&
                                       line.find("'boulder'") != std::string::npos;
                            }),
              1);
    Frames(60);
    EXPECT_EQ(scene->crashCount, 0);
    EXPECT_FALSE(scene->crashing);
}

// A level that cannot run shows a message and a way back; nothing of it starts or is stored.
TEST_F(LevelLoad, BrokenLevelsDoNotStart) {
    struct Case {
        const char* fixture;  // nullptr: no file at all, or what `place` puts there
        const char* reason;
        void (*place)(const std::filesystem::path& file) = nullptr;
    };
    const Case cases[] = {
        {nullptr, "missing"},
        {"nocar.xml", "no player's car"},
        {"nolot.xml", "no parking lot"},
        // Without outline the car would park on its first frame; without image it never crashes.
        {"carwithoutoutline.xml", "'outlinelesscar' has no outline"},
        {"carwithoutimage.xml", "'imagelesscar' has no image"},
        // Pictures whose chunks read well but whose pixels do not decode: the car would be
        // invisible but for its wheels, the lot not there at all.
        {"carwithundecodableimage.xml", "'undecodablecar' has an image whose pixels do not decode",
         [](const std::filesystem::path& file) {
             PutUndecodableImage(file, "levelTexture/undecodablecar.png");
         }},
        {"lotwithundecodableimage.xml",
         "parking lot 'undecodablelot' has an image whose pixels do not decode",
         [](const std::filesystem::path& file) {
             PutUndecodableImage(file, "levelTexture/undecodablelot.png");
         }},
        // More objects than every frame can update and test in time.
        {nullptr, "a level may hold",
         [](const std::filesystem::path& file) {
             WriteConeField(file, catalogue::kMaxLevelObjects);
         }},
        {"nolevel.xml", "no \"level\" element"},
        {"truncated.xml", "not well-formed"},
        // Not files to read: the first would never end, the second would wait for ever.
        {nullptr, "cannot be read",
         [](const std::filesystem::path& file) {
             std::filesystem::create_symlink("/dev/zero", file);
         }},
        {nullptr, "cannot be read",
         [](const std::filesystem::path& file) { ::mkfifo(file.c_str(), 0600); }},
        {nullptr, "cannot be read",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        {nullptr, "cannot be read",
         [](const std::filesystem::path& file) {
             // A good level, but outside the asset folder.
             const auto outside = file.parent_path().parent_path().parent_path() / "out.xml";
             std::filesystem::copy_file(
                 std::filesystem::path(VELMORA_FIXTURES_DIR) / "gameplay/levels/basic.xml", outside,
                 std::filesystem::copy_options::overwrite_existing);
             std::filesystem::create_symlink(outside, file);
         }},
    };
    int level = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : c.reason);
        ++level;
        if (c.fixture) {
            UseLevel(c.fixture, 2, level);
        }
        if (c.place) {
            c.place(root_ / "480" / GamePlay::LevelFilePath(2, level));
        }
        logLines_.clear();
        GamePlay* scene = Open(2, level, "day");
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->levelLoadFailed);
        EXPECT_TRUE(scene->levelObjects.empty());
        EXPECT_FALSE(scene->isPlaying);
        EXPECT_NE(scene->levelLoadError.find(c.reason), std::string::npos) << scene->levelLoadError;
        const std::string file = GamePlay::LevelFilePath(2, level);
        EXPECT_TRUE(std::any_of(logLines_.begin(), logLines_.end(), [&](const std::string& line) {
            return line.find(file) != std::string::npos && line.find(c.reason) != std::string::npos;
        }));
        Frames(120);
        EXPECT_FALSE(clsMain::GetIsStartedGame());
        EXPECT_EQ(engine::SettingsStore::instance().getString("world2day"), "");
        CloseLevel();
    }
}

// A world number from outside beyond the pack's names the file of no level: the level says it
// is missing, as for any missing file.
TEST_F(LevelLoad, WorldBeyondAnyNumberOpensAsAMissingLevel) {
    GamePlay* scene = Open(std::numeric_limits<int>::max(), 1, "day");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->levelLoadFailed);
    EXPECT_NE(scene->levelLoadError.find("missing file"), std::string::npos)
        << scene->levelLoadError;
    CloseLevel();
}

TEST_F(LevelLoad, BrokenLevelOffersTheWayBackToTheLevelSelection) {
    UseLevel("nocar.xml", 2, 9);
    GamePlay* scene = Open(2, 9, "day");
    ASSERT_NE(scene, nullptr);
    const auto message =
        std::find_if(scene->children().begin(), scene->children().end(), [](engine::Node* n) {
            auto* label = dynamic_cast<engine::Label*>(n);
            return label && label->string() == "This level could not be loaded.";
        });
    EXPECT_NE(message, scene->children().end());
    // No pause layer exists to open: the back key and the drive's touches stay off.
    EXPECT_FALSE(scene->isBackKeyEnabled());
    EXPECT_FALSE(scene->isTouchEnabled());

    engine::Scene* before = engine::Director::instance().runningScene();
    scene->LoadFailedBackTouch(nullptr);
    Frames(1);
    // The level selection fades in over a second.
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    EXPECT_NE(engine::Director::instance().runningScene(), before);
    EXPECT_FALSE(clsMain::GetIsInGamePlay());
}
