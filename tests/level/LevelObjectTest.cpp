#include "level/LevelObject.h"

#include <cmath>
#include <memory>
#include <string>

#include "LevelTestWorld.h"
#include "engine/Color.h"
#include "engine/Sprite.h"
#include "services/VisibleRect.h"

namespace {

using engine::Vec2;

objDefn Definition(const std::string& id, const std::string& width, const std::string& height) {
    objDefn d;
    d.id = id;
    d.texture = "atlas.png";
    d.x = "0";
    d.y = "0";
    d.width = width;
    d.height = height;
    d.isAnimated = "N";
    d.maxFrames = "1";
    d.startFrame = "0";
    d.colCount = "1";
    d.aniSpeed = "1";
    return d;
}

objLevel Placement(const std::string& id, const std::string& x, const std::string& y,
                   const std::string& rot) {
    objLevel record;
    record.id = id;
    record.x = x;
    record.y = y;
    record.rot = rot;
    return record;
}

// A catalogue of a few object types cut from one 256 x 128 atlas, plus the car light.
class LevelObjects : public LevelTestWorld {
protected:
    void SetUp() override {
        LevelTestWorld::SetUp();
        WriteImage("levelTexture/atlas.png", 256, 128);
        WriteImage("carlight.png", 40, 20);
        clsMain::SetCurrentWorld(2);
        clsMain::SetCurrentLevel(3);
        clsMain::SetCurrentDriveIn("day");

        AddDefinition(Definition("block", "100", "40"));
        objDefn lot = Definition("lot", "60", "60");
        lot.IsParkinglot = "Yes";
        AddDefinition(lot);
        objDefn car = Definition("car", "40", "20");
        car.IsUserCar = "Yes";
        car.polygonPoints = "{X=0,Y=0}*{X=40,Y=0}*{X=40,Y=20}*{X=0,Y=20}";
        AddDefinition(car);
        // An outline over the left half of its 40 x 20 rectangle only, placed at (100, 20) of
        // the atlas: its mean is not the sprite's centre.
        objDefn half = Definition("half", "40", "20");
        half.x = "100";
        half.y = "20";
        half.polygonPoints = "{X=100,Y=20}*{X=120,Y=20}*{X=120,Y=40}*{X=100,Y=40}";
        AddDefinition(half);
    }

    static void AddDefinition(const objDefn& d) {
        clsMain::objectDefns.push_back(d);
        clsMain::objectDefnsIdList.push_back(d.id);
    }

    // Builds the object the way the loader does; the returned sprite stays alive in owned_.
    LevelObject Build(const objLevel& record) {
        LevelObject object;
        object.basic.name = record.id;
        owned_.push_back(object.InitializeObj(record));
        return object;
    }

    std::vector<std::unique_ptr<engine::Sprite>> owned_;
};

TEST_F(LevelObjects, UnrotatedObjectIsCentredHalfItsSizeFromItsCorner) {
    LevelObject block = Build(Placement("block", "0", "0", "0"));
    const Vec2 origin = clsMain::GetOrigin();
    const float visibleHeight = clsMain::GetVisibleSize().height;
    EXPECT_EQ(block.mapPos, Vec2(origin.x + 50.f, origin.y + visibleHeight - 20.f));
    EXPECT_EQ(block.basic.sprite->position(), block.mapPos);
    EXPECT_EQ(block.basic.sprite->contentSize(), engine::Size(100, 40));
    EXPECT_FLOAT_EQ(block.basic.sprite->scaleX(), 1.02f);
    EXPECT_FLOAT_EQ(block.basic.sprite->scaleY(), 1.02f);
    EXPECT_EQ(block.drawOrder, -4);

    LevelObject moved = Build(Placement("block", "30", "45", ""));
    EXPECT_EQ(moved.mapPos, Vec2(origin.x + 80.f, origin.y + visibleHeight - 65.f));
}

TEST_F(LevelObjects, PlacementInLevelPixelsIsDividedByTheHeightScale) {
    SetScales(1.6f, 1.5f);
    LevelObject block = Build(Placement("block", "30", "45", "0"));
    const engine::Size size = block.basic.sprite->contentSize();
    const Vec2 origin = clsMain::GetOrigin();
    const float visibleHeight = clsMain::GetVisibleSize().height;
    // 100 x 40 pixels show as 66 x 26 whole points; the corner at (20, 30) points. The centre
    // lies half the type's size in level pixels from the corner, (50, 20) over the height
    // scale, not half the whole points: the object stands where the level put it on any screen.
    EXPECT_EQ(size, engine::Size(66, 26));
    EXPECT_FLOAT_EQ(block.mapPos.x, origin.x + 20.f + 50.f / 1.5f);
    EXPECT_FLOAT_EQ(block.mapPos.y, origin.y + visibleHeight - 30.f - 20.f / 1.5f);
}

TEST_F(LevelObjects, DrawOrderFollowsTheFirstMatchingRole) {
    struct Case {
        const char* overlay;
        const char* car;
        const char* lot;
        const char* background;
        const char* driveOver;
        int order;
    };
    const Case cases[] = {
        {"Yes", "", "", "", "", 0},     {"", "Yes", "", "", "", -1},
        {"", "", "Yes", "", "", -3},    {"", "", "", "Yes", "", -6},
        {"", "", "", "", "Yes", -5},    {"", "", "", "", "", -4},
        {"Yes", "", "", "", "Yes", 0},  {"", "", "Yes", "Yes", "", -3},
        {"", "Yes", "Yes", "", "", -1}, {"", "", "", "Yes", "Yes", -6},
        {"yes", "", "", "", "YES", -4},
    };
    for (const Case& c : cases) {
        objDefn definition;
        definition.IsOverlay = c.overlay;
        definition.IsUserCar = c.car;
        definition.IsParkinglot = c.lot;
        definition.Isbackground = c.background;
        definition.IsCollidable = c.driveOver;
        LevelObject object;
        object.defn = &definition;
        object.SetDrawOrder();
        EXPECT_EQ(object.drawOrder, c.order) << c.overlay << "/" << c.car << "/" << c.lot << "/"
                                             << c.background << "/" << c.driveOver;
    }
}

TEST_F(LevelObjects, LotAndCarStoreTheOffsetsThatCentreThem) {
    LevelObject lot = Build(Placement("lot", "200", "100", "0"));
    LevelObject car = Build(Placement("car", "500", "300", "0"));
    // The visible area of this 1280 x 720 surface starts 15 units up: the offsets bring each
    // object to its middle, (400, 240), not to half its size.
    const engine::Vec2 middle = VisibleRect::center();
    EXPECT_TRUE(lot.isParkingLot);
    EXPECT_TRUE(car.isUserCar);
    EXPECT_EQ(clsMain::GetParkPos(), Vec2(-lot.mapPos.x + middle.x, -lot.mapPos.y + middle.y));
    EXPECT_EQ(clsMain::GetCarPos(), Vec2(-car.mapPos.x + middle.x, -car.mapPos.y + middle.y));
    ASSERT_NE(car.carLight, nullptr);
    EXPECT_EQ(car.carLight->parent(), car.basic.sprite);
    EXPECT_FALSE(car.carLight->isVisible());
    EXPECT_EQ(car.carLight->position(), Vec2(20.f, 10.f));
    EXPECT_EQ(car.steerGain, 0.759075f);
    EXPECT_EQ(car.drawOrder, -1);
}

TEST_F(LevelObjects, ScrollMarginsDependOnWorldLevelAndDriveIn) {
    // Margins are design units of the visible area, whatever the scale factors: multiplied by
    // them they would reach past the middle of a wide screen and the map would never follow.
    SetScales(1.6f, 1.5f);
    const engine::Size shown = VisibleRect::getVisibleRect().size;
    struct Case {
        int world, level;
        const char* driveIn;
        float marginX, marginY;
    };
    const Case cases[] = {
        {2, 3, "day", shown.width * 0.25f, shown.height * 0.25f},
        {1, 1, "day", shown.width * 0.2f, shown.height * 0.2f},
        {1, 2, "day", shown.width * 0.25f, shown.height * 0.25f},
        {1, 1, "night", shown.width * 0.5f, shown.height * 0.5f},
        {3, 7, "night", shown.width * 0.5f, shown.height * 0.5f},
    };
    for (const Case& c : cases) {
        clsMain::SetCurrentWorld(c.world);
        clsMain::SetCurrentLevel(c.level);
        clsMain::SetCurrentDriveIn(c.driveIn);
        LevelObject car = Build(Placement("car", "100", "100", "0"));
        EXPECT_FLOAT_EQ(car.scrollMarginX, c.marginX) << c.world << "-" << c.level << c.driveIn;
        EXPECT_FLOAT_EQ(car.scrollMarginY, c.marginY) << c.world << "-" << c.level << c.driveIn;
    }
}

TEST_F(LevelObjects, CarMovesAlongItsAxisAndTurnsOnlyWhileMoving) {
    struct Case {
        float rotation, speed, turnRate;
        Vec2 step;
        float rotationAfter;
    };
    const Case cases[] = {
        {0.f, 2.f, 0.f, {2.f, 0.f}, 0.f},      {90.f, 2.f, 0.f, {0.f, -2.f}, 90.f},
        {0.f, -2.f, 0.f, {-2.f, 0.f}, 0.f},    {180.f, 2.f, 0.f, {-2.f, 0.f}, 180.f},
        {0.f, -1.f, 0.5f, {-1.f, 0.f}, -0.5f}, {30.f, 0.f, 0.5f, {0.f, 0.f}, 30.f},
    };
    for (const Case& c : cases) {
        // Well inside the screen, so the map stays where it is.
        LevelObject car = Build(Placement("car", "380", "210", "0"));
        car.basic.sprite->setRotation(c.rotation);
        car.speed = c.speed;
        car.turnRate = c.turnRate;
        const Vec2 before = car.mapPos;
        car.UpdateGame(1.f / 60.f);
        EXPECT_NEAR(car.mapPos.x - before.x, c.step.x, 1e-5) << c.rotation << " " << c.speed;
        EXPECT_NEAR(car.mapPos.y - before.y, c.step.y, 1e-5) << c.rotation << " " << c.speed;
        EXPECT_NEAR(car.stepX, c.step.x, 1e-5);
        EXPECT_NEAR(car.stepY, c.step.y, 1e-5);
        EXPECT_FLOAT_EQ(car.basic.sprite->rotation(), c.rotationAfter);
        EXPECT_EQ(car.basic.sprite->position(), car.mapPos);
        EXPECT_EQ(clsMain::GetMapX(), 0.f);
        EXPECT_EQ(clsMain::GetMapY(), 0.f);
    }
}

// Level pixels become map units through the height factor on both axes, so the step does too:
// divided by the width factor on one axis, the car would slide sideways off its heading and
// reach the lot sooner or later depending on the screen's shape.
TEST_F(LevelObjects, StepIsInMapUnitsOfOneLevelPixelOnBothAxes) {
    SetScales(2.f, 4.f);
    LevelObject car = Build(Placement("car", "760", "840", "0"));
    car.speed = 2.f;
    car.basic.sprite->setRotation(0.f);
    car.UpdateGame(0.f);
    EXPECT_FLOAT_EQ(car.stepX, 0.5f);
    car.basic.sprite->setRotation(270.f);
    car.UpdateGame(0.f);
    EXPECT_NEAR(car.stepY, 0.5f, 1e-6);
    car.basic.sprite->setRotation(45.f);
    car.UpdateGame(0.f);
    EXPECT_NEAR(car.stepX, -car.stepY, 1e-6);
}

TEST_F(LevelObjects, MapFollowsTheCarNearEachEdge) {
    const engine::Size shown = VisibleRect::getVisibleRect().size;
    struct Case {
        const char* name;
        float atX, atY, rotation, speed;
        Vec2 mapShift;
    };
    // The margins are a quarter of the visible width and height.
    const Case cases[] = {
        {"left edge, moving left", 150.f, 225.f, 0.f, -2.f, {2.f, 0.f}},
        {"right edge, moving right", shown.width - 150.f, 225.f, 0.f, 2.f, {-2.f, 0.f}},
        {"bottom edge, moving down", 400.f, 80.f, 90.f, 2.f, {0.f, 2.f}},
        {"top edge, moving up", 400.f, shown.height - 80.f, 270.f, 2.f, {0.f, -2.f}},
        {"middle", 400.f, 225.f, 0.f, -2.f, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        clsMain::SetMapX(10.f);
        clsMain::SetMapY(-5.f);
        LevelObject car = Build(Placement("car", "0", "0", "0"));
        car.mapPos = Vec2(c.atX - 10.f, c.atY + 5.f);
        car.basic.sprite->setRotation(c.rotation);
        car.speed = c.speed;
        car.UpdateGame(0.f);
        // The sprite took the new place under the old offset; only the offset moved.
        EXPECT_EQ(car.basic.sprite->position(), car.mapPos + Vec2(10.f, -5.f)) << c.name;
        EXPECT_NEAR(clsMain::GetMapX() - 10.f, c.mapShift.x, 1e-4) << c.name;
        EXPECT_NEAR(clsMain::GetMapY() + 5.f, c.mapShift.y, 1e-4) << c.name;
    }
}

TEST_F(LevelObjects, ParkingLotBlinksWhiteThenGreyEachHalfSecond) {
    LevelObject lot = Build(Placement("lot", "200", "100", "0"));
    const engine::Color3B white = engine::colors::white;
    const engine::Color3B grey{155, 155, 155};
    const struct {
        float dt;
        engine::Color3B color;
    } steps[] = {
        {0.1f, white},   {0.1f, white},   {0.1f, grey},
        {0.1f, grey},    {0.15f, grey},  // past the half second: the cycle starts over
        {0.1f, white},   {0.2f, grey},    {0.25f, grey},  // 0.55: starts over
        {0.25f, grey},                     // exactly at the quarter the colour stays as it was
        {0.125f, grey},  {0.25f, grey},    // 0.625: starts over
        {0.125f, white}, {0.125f, white},  // exactly at the quarter again, after white this time
        {0.125f, grey},
    };
    int i = 0;
    for (const auto& s : steps) {
        lot.UpdateGame(s.dt);
        EXPECT_EQ(lot.basic.sprite->color(), s.color) << "step " << i++;
    }
}

TEST_F(LevelObjects, CarLightBlinksOnlyOnceTheGameHasStarted) {
    LevelObject car = Build(Placement("car", "380", "210", "0"));
    car.UpdateGame(0.1f);
    EXPECT_FALSE(car.carLight->isVisible());
    clsMain::SetIsStartedGame(true);
    car.UpdateGame(0.1f);
    EXPECT_TRUE(car.carLight->isVisible());
    car.UpdateGame(0.2f);
    EXPECT_FALSE(car.carLight->isVisible());
    car.UpdateGame(0.3f);
    EXPECT_FALSE(car.carLight->isVisible());
    car.UpdateGame(0.1f);
    EXPECT_TRUE(car.carLight->isVisible());
}

TEST_F(LevelObjects, OtherObjectsFollowTheMapOffset) {
    LevelObject block = Build(Placement("block", "0", "0", "0"));
    clsMain::SetMapX(-30.f);
    clsMain::SetMapY(12.f);
    block.UpdateGame(0.016f);
    EXPECT_EQ(block.basic.sprite->position(), block.mapPos + Vec2(-30.f, 12.f));
}

TEST_F(LevelObjects, UnrotatedPolygonIsTheOutlineInMapCoordinates) {
    clsMain::SetMapX(5.f);
    clsMain::SetMapY(-3.f);
    LevelObject car = Build(Placement("car", "380", "210", "0"));
    const Vec2 at = car.basic.sprite->position();
    ASSERT_EQ(at, car.mapPos + Vec2(5.f, -3.f));
    const Vec2 expected[] = {{car.mapPos.x - 20.f, car.mapPos.y + 10.f},
                             {car.mapPos.x + 20.f, car.mapPos.y + 10.f},
                             {car.mapPos.x + 20.f, car.mapPos.y - 10.f},
                             {car.mapPos.x - 20.f, car.mapPos.y - 10.f}};
    ASSERT_EQ(car.polygon.points.size(), 4u);
    ASSERT_EQ(car.polygon.edges.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(car.polygon.points[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(car.polygon.points[i].y, expected[i].y) << i;
    }
    EXPECT_FLOAT_EQ(car.polygon.edges[0].x, 40.f);
    EXPECT_FLOAT_EQ(car.polygon.edges[1].y, -20.f);
}

TEST_F(LevelObjects, RotatedPolygonTurnsAboutTheVertexMeanWithTruncatedOffsets) {
    LevelObject half = Build(Placement("half", "300", "200", "90"));
    const Vec2 at = half.basic.sprite->position();
    EXPECT_EQ(half.basic.sprite->rotation(), 90.f);
    // Before the turn the outline covers the left half, from (x - 20, y + 10) to (x, y - 10);
    // its mean is (x - 10, y), 10 left of the sprite's centre.
    EXPECT_FLOAT_EQ(half.polygonCenter.x, at.x - 10.f);
    EXPECT_FLOAT_EQ(half.polygonCenter.y, at.y);
    // Turning by -90 degrees maps an offset (dx, dy) from the mean to (dy, -dx). The float
    // angle lies a hair past the quarter turn, so some products land a hair inside a whole
    // number and truncation drops them by one: (-10, 10) becomes (10, 9), not (10, 10).
    const Vec2 offsets[] = {{10.f, 9.f}, {9.f, -10.f}, {-10.f, -9.f}, {-9.f, 10.f}};
    ASSERT_EQ(half.polygon.points.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(half.polygon.points[i].x, half.polygonCenter.x + offsets[i].x) << i;
        EXPECT_FLOAT_EQ(half.polygon.points[i].y, half.polygonCenter.y + offsets[i].y) << i;
        const float fx = half.polygon.points[i].x - half.polygonCenter.x;
        EXPECT_EQ(fx, std::trunc(fx)) << "offsets are whole numbers";
    }
}

// The catalogue keeps no such type; built anyway, the object has no outline at all rather than
// the vertices that happened to read.
TEST_F(LevelObjects, AnOutlineOutsideTheFormatGivesNoVertices) {
    objDefn broken = Definition("broken", "40", "20");
    broken.polygonPoints = "{X=0,Y=0}*{X=40 Y=0}*{X=40,Y=20*{X=0,Y=20}";
    AddDefinition(broken);
    LevelObject object = Build(Placement("broken", "10", "10", "0"));
    EXPECT_TRUE(object.outline.empty());
}

TEST_F(LevelObjects, OutlineCoordinatesThatAreNoNumberReadAsZero) {
    objDefn wordy = Definition("wordy", "40", "20");
    wordy.polygonPoints = "{X=0,Y=0}*{X=40,Y=0}*{X=forty,Y=20}*{X=0,Y=}  ";
    AddDefinition(wordy);
    LevelObject object = Build(Placement("wordy", "10", "10", "0"));
    ASSERT_EQ(object.outline.size(), 4u);
    EXPECT_EQ(object.outline[2], Vec2(0.f, 20.f));
    EXPECT_EQ(object.outline[3], Vec2(0.f, 0.f));
}

TEST_F(LevelObjects, UnknownTypeBuildsAnEmptyHarmlessObject) {
    LevelObject ghost = Build(Placement("ghost", "10", "10", "45"));
    ASSERT_NE(ghost.basic.sprite, nullptr);
    EXPECT_EQ(ghost.basic.sprite->contentSize(), engine::Size());
    EXPECT_FALSE(ghost.isUserCar || ghost.isParkingLot || ghost.isCollidable);
    EXPECT_TRUE(ghost.polygon.points.empty());
    ghost.UpdateGame(0.1f);
}

class NearCar : public LevelTestWorld {};

PolygonObj Square(Vec2 centre, float halfWidth, float halfHeight) {
    PolygonObj polygon;
    polygon.points = {{centre.x - halfWidth, centre.y - halfHeight},
                      {centre.x + halfWidth, centre.y - halfHeight},
                      {centre.x + halfWidth, centre.y + halfHeight},
                      {centre.x - halfWidth, centre.y + halfHeight}};
    polygon.BuildEdges();
    return polygon;
}

TEST_F(NearCar, OutlinesWithinAQuarterOfTheCarWidthAreNear) {
    // A 40 x 20 car: a quarter of its width is 10.
    auto carSprite = std::make_unique<engine::Sprite>();
    carSprite->setContentSize({40.f, 20.f});
    LevelObject car;
    car.basic.sprite = carSprite.get();
    car.polygon = Square({200.f, 200.f}, 20.f, 10.f);
    // The car turned by 45 degrees about its centre: its outline reaches 21.2 either way.
    LevelObject turned;
    turned.basic.sprite = carSprite.get();
    const float r = 15.f * std::sqrt(2.f);
    turned.polygon.points = {{200.f - r, 200.f - r / 3.f},
                             {200.f + r / 3.f, 200.f - r},
                             {200.f + r, 200.f + r / 3.f},
                             {200.f - r / 3.f, 200.f + r}};
    struct Case {
        const char* name;
        const LevelObject* car;
        Vec2 at;  // centre of a 30 x 30 object
        bool near;
    };
    // Edges touch when centres are 35 apart in x or 25 in y.
    const Case cases[] = {
        {"touching on the right", &car, {235.f, 200.f}, true},
        {"gap 9 on the left", &car, {156.f, 200.f}, true},
        {"gap of a quarter width", &car, {245.f, 200.f}, true},
        {"gap beyond a quarter width", &car, {245.5f, 200.f}, false},
        {"overlapping deep on both axes", &car, {205.f, 195.f}, true},
        {"centred on the car", &car, {200.f, 200.f}, true},
        {"gap 1 above", &car, {200.f, 226.f}, true},
        {"far above", &car, {200.f, 300.f}, false},
        {"near on x, far on y", &car, {240.f, 300.f}, false},
        {"turned car overlapping a corner", &turned, {230.f, 230.f}, true},
        {"turned car, gap 5 beyond its reach", &turned, {200.f + r + 20.f, 200.f}, true},
        {"turned car, far", &turned, {300.f, 200.f}, false},
    };
    for (const Case& c : cases) {
        LevelObject object;
        auto sprite = std::make_unique<engine::Sprite>();
        object.basic.sprite = sprite.get();
        object.polygon = Square(c.at, 15.f, 15.f);
        EXPECT_EQ(object.isNearCar(*c.car), c.near) << c.name;
    }
    EXPECT_TRUE(car.isNearCar(car));
    LevelObject outlineless;
    auto sprite = std::make_unique<engine::Sprite>();
    outlineless.basic.sprite = sprite.get();
    EXPECT_FALSE(outlineless.isNearCar(car)) << "an object with no outline";
}

}  // namespace
